# Writes the winget manifests (version, installer, default locale) for the installer given, with
# its SHA-256, in the layout of the winget package repository: OUTPUT/manifests/q/Quorvex/Quorvex/
# VERSION/, ready to copy into a clone of that repository and submit.
#     cmake -DINSTALLER=... -DURL=... -DVERSION=... -DIDENTIFIER=... -DNAME=... -DPUBLISHER=...
#           -DHOMEPAGE=... -DTERMS_URL=... -DCOPYRIGHT=... -DTEMPLATES=resources/winget
#           -DOUTPUT=... -P winget-manifests.cmake
file(SHA256 ${INSTALLER} SHA256)
string(TOUPPER ${SHA256} SHA256)
# Publisher.Package goes into manifests/<publisher's first letter, lower case>/Publisher/Package.
string(REPLACE "." "/" package_path ${IDENTIFIER})
string(SUBSTRING ${IDENTIFIER} 0 1 letter)
string(TOLOWER ${letter} letter)
set(folder ${OUTPUT}/manifests/${letter}/${package_path}/${VERSION})
file(REMOVE_RECURSE ${OUTPUT}/manifests/${letter}/${package_path})
file(GLOB templates ${TEMPLATES}/*.yaml.in)
foreach(template ${templates})
    get_filename_component(name ${template} NAME_WLE)
    configure_file(${template} ${folder}/${name} @ONLY)
endforeach()
