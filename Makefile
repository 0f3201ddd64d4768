# Front for the CMake build: every target first installs what is missing. `make test` also
# installs what the Windows suite needs (MinGW-w64, Wine); `make run` does without.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run bench screenshot clean

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	scripts/install-deps.sh windows
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/src/quorvex

bench: build
	$(BUILD)/bench/translation_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/windows_bench

screenshot:
	scripts/install-deps.sh screenshot
	scripts/screenshot.sh

clean:
	rm -rf $(BUILD)
