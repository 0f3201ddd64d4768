# Writes the winget manifests (version, installer, default locale) for the installer given, with
# its SHA-256, into OUTPUT, ready to submit to the winget package repository.
#     cmake -DINSTALLER=... -DURL=... -DVERSION=... -DPUBLISHER=... -DHOMEPAGE=... -DCOPYRIGHT=...
#           -DTEMPLATES=resources/winget -DOUTPUT=... -P winget-manifests.cmake
file(SHA256 ${INSTALLER} SHA256)
string(TOUPPER ${SHA256} SHA256)
file(GLOB templates ${TEMPLATES}/*.yaml.in)
file(REMOVE_RECURSE ${OUTPUT})
foreach(template ${templates})
    get_filename_component(name ${template} NAME_WLE)
    configure_file(${template} ${OUTPUT}/${name} @ONLY)
endforeach()
