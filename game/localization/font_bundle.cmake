# Writes the text files of one font bundle (cmake -P, run by the build):
#   bundle.json             the manifest: asset names (lower case) -> files of the folder
#   <FONT>.json             the FontAsset, naming the font file by its path in the resources
#   <FONT>-Material.json    the font's plain material, asset "<font> material"
#   <FONT>-Outline.json     the outlined material, when OUTLINE names one
# Inputs: DEST, FONT (asset name), FONT_FILE (Fonts/<file name>), FACE_INDEX, OUTLINE (asset name or
# empty), OUTLINE_COLOR.
foreach(var DEST FONT FONT_FILE FACE_INDEX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "font_bundle.cmake: ${var} is not set")
  endif()
endforeach()

file(MAKE_DIRECTORY ${DEST})
string(TOLOWER "${FONT}" font_key)

# Only a changed file is rewritten, so a rebuild leaves untouched bundles alone.
function(write_if_changed name content)
  set(temporary ${DEST}/${name}.tmp)
  file(WRITE ${temporary} "${content}")
  file(COPY_FILE ${temporary} ${DEST}/${name} ONLY_IF_DIFFERENT)
  file(REMOVE ${temporary})
endfunction()

write_if_changed(${FONT}.json
  "{\"type\": \"FontAsset\", \"file\": \"${FONT_FILE}\", \"faceIndex\": ${FACE_INDEX}, \"size\": 64}\n")
write_if_changed(${FONT}-Material.json
  "{\"type\": \"Material\", \"name\": \"${FONT} Material\", \"shader\": \"Unlit\", \"blend\": \"Alpha\",\n \"colors\": {\"_Color\": \"#FFFFFF\"}}\n")

set(entries "  \"${font_key}\": \"${FONT}.json\",\n  \"${font_key} material\": \"${FONT}-Material.json\"")
if(OUTLINE)
  string(TOLOWER "${OUTLINE}" outline_key)
  write_if_changed(${FONT}-Outline.json
    "{\"type\": \"Material\", \"name\": \"${OUTLINE}\", \"shader\": \"Unlit\", \"blend\": \"Alpha\",\n \"colors\": {\"_Color\": \"${OUTLINE_COLOR}\"}}\n")
  string(APPEND entries ",\n  \"${outline_key}\": \"${FONT}-Outline.json\"")
endif()
write_if_changed(bundle.json "{\"assets\": {\n${entries}\n}}\n")
