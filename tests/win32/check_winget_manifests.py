#!/usr/bin/python3
"""Checks the winget manifests that the Windows build writes, as the winget package repository
would take them: each valid against winget's published JSON schema of its type, the three in the
repository's layout manifests/<first letter>/<publisher>/<package>/<version>/ and agreeing on
package and version, and the texts that a reviewer reads: a Description of one paragraph, a
LicenseUrl that points at the terms.

    check_winget_manifests.py VERSION_FOLDER SCHEMA_FOLDER TERMS_URL

Debian's python3 with python3-jsonschema and python3-yaml.
"""
import json
import pathlib
import sys

import jsonschema
import yaml

checks = 0


def fail(message):
    sys.exit(f"FAILED: {message}")


def passed(message):
    global checks
    checks += 1
    print(f"ok: {message}")


folder, schemas, terms_url = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
files = sorted(folder.glob("*.yaml"))
if not files:
    fail(f"no manifests in {folder}")

manifests = {}
for file in files:
    manifest = yaml.safe_load(file.read_text(encoding="utf-8"))
    kind, version = manifest.get("ManifestType"), manifest.get("ManifestVersion")
    schema_file = schemas / f"manifest.{kind}.{version}.json"
    if not schema_file.exists():
        fail(f"{file.name}: no schema for manifest type {kind!r} of version {version!r}")
    schema = json.loads(schema_file.read_text(encoding="utf-8"))
    errors = sorted(jsonschema.Draft7Validator(schema).iter_errors(manifest), key=str)
    if errors:
        fail(f"{file.name} is not valid against {schema_file.name}:\n"
             + "\n".join(f"  {'/'.join(map(str, e.absolute_path))}: {e.message}" for e in errors))
    passed(f"{file.name} is valid against {schema_file.name}")
    manifests[kind] = manifest

if sorted(manifests) != ["defaultLocale", "installer", "version"]:
    fail(f"expected a version, an installer and a default-locale manifest, found {sorted(manifests)}")
identifier = manifests["version"]["PackageIdentifier"]
version = manifests["version"]["PackageVersion"]
for kind, manifest in manifests.items():
    if (manifest["PackageIdentifier"], manifest["PackageVersion"]) != (identifier, version):
        fail(f"the {kind} manifest is for {manifest['PackageIdentifier']} {manifest['PackageVersion']}")
    expected_name = identifier + (f".locale.{manifest['PackageLocale']}" if kind == "defaultLocale"
                                  else "" if kind == "version" else f".{kind}") + ".yaml"
    if not (folder / expected_name).exists():
        fail(f"the {kind} manifest is not named {expected_name}")
if manifests["version"]["DefaultLocale"] != manifests["defaultLocale"]["PackageLocale"]:
    fail("the default locale is not the one the version manifest names")
publisher, package = identifier.split(".", 1)
layout = pathlib.Path("manifests", publisher[0].lower(), publisher, *package.split("."), version)
if folder.resolve().parts[-len(layout.parts):] != layout.parts:
    fail(f"{folder} is not in the package repository's layout {layout}")
passed(f"the manifests of {identifier} {version} agree and lie in {layout}")

locale = manifests["defaultLocale"]
description = locale.get("Description", "")
if "\n" in description.strip() or not description.strip().endswith("."):
    fail(f"the Description is not one paragraph: {description!r}")
passed("the Description is one paragraph")
if locale.get("LicenseUrl") != terms_url:
    fail(f"the LicenseUrl is {locale.get('LicenseUrl')!r}, not the terms at {terms_url}")
passed(f"the LicenseUrl is the terms' address {terms_url}")
print(f"{checks} passed, 0 failed")
