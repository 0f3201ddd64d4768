# Front for the CMake build: every target first installs what is missing. `make test` and
# `make windows` also install what the Windows build needs (MinGW-w64, Wine, ...); `make run`
# does without.
BUILD ?= build
WINDOWS_BUILD ?= $(BUILD)-windows
SANITIZE_BUILD ?= $(BUILD)-sanitize
FUZZ_BUILD ?= $(BUILD)-fuzz
# How long `make fuzz` runs each target, in seconds; `make test` gives each a few.
FUZZ_SECONDS ?= 600
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test sanitize fuzz mutate run bench screenshot package windows clean

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The Linux tests, again built with the sanitizers, the fuzz targets for a few seconds each, then
# the Windows build's tests under Wine (Qt for Windows is built once per machine, into
# ~/.cache/quorvex).
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) sanitize
	scripts/install-deps.sh fuzz
	scripts/fuzz.sh $(FUZZ_BUILD) 10
	scripts/install-deps.sh windows
	scripts/windows-tests.sh $(WINDOWS_BUILD)

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_SANITIZE=ON \
		-DQUORVEX_BUILD_BENCHMARKS=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The fuzz targets, FUZZ_SECONDS each, built with Clang; then the main window's random edits by
# every route, new seeds for FUZZ_SECONDS. A failing seed is printed; FUZZ_SEED=n replays it alone.
# Qt Test ends a test function after five minutes unless told otherwise.
WINDOW_FUZZ = QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=default.warning=false \
	QTEST_FUNCTION_TIMEOUT=$$(( ($(FUZZ_SECONDS) + 300) * 1000 )) \
	$(BUILD)/tests/windows/tst_frmquorvex_edits -silent
fuzz: build
ifdef FUZZ_SEED
	QUORVEX_FUZZ_SEED=$(FUZZ_SEED) $(WINDOW_FUZZ) randomEditsKeepTheWholeTranslation
else
	scripts/install-deps.sh fuzz
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)
	QUORVEX_FUZZ_SECONDS=$(FUZZ_SECONDS) $(WINDOW_FUZZ) randomEditsForAWhile
endif

# The mutation round, not part of `make test`: each change listed in tests/mutations (or those
# named in MUTATIONS) made in a scratch copy in $(BUILD)-mutate, built and tested; it reports
# which the tests caught. Takes a while: about a minute or more per mutation.
MUTATIONS ?=
mutate: deps
	scripts/mutate.py --build $(BUILD)-mutate --jobs $(JOBS) $(MUTATIONS)

run: build
	$(BUILD)/src/quorvex

# The translation core, the window, then the filter as whole processes against tr.
bench: build
	$(BUILD)/bench/translation_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/windows_bench
	scripts/install-deps.sh bench
	bench/filter_speed.sh $(BUILD)/src/tools/quorvex-translate

screenshot:
	scripts/install-deps.sh screenshot
	scripts/screenshot.sh

# quorvex_1.0.2_amd64.deb in $(BUILD), checked with lintian.
package: build
	scripts/install-deps.sh package
	scripts/package-deb.sh $(BUILD)

# quorvex-1.0.2-win64.zip and the installer quorvex-1.0.2-win64-setup.exe for Windows users, with
# the installer's winget manifests, in $(WINDOWS_BUILD).
windows: deps
	scripts/install-deps.sh windows
	scripts/build-windows.sh --zip $(WINDOWS_BUILD)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(BUILD)-mutate
