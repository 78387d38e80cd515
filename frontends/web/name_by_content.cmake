# cmake -DSTAGE=DIR -DSITE=DIR -P name_by_content.cmake: writes the page into SITE from the
# files built into STAGE, each of them but the page itself (index.html) and its service worker
# (sw.js) named by its content (page.0123456789.js), so that any server and any browser may keep
# them for ever: a new build has new names. index.html, whose links are rewritten, tells the
# page's scripts the names (scribblotFiles); sw.js gets the list of files it keeps and a version.
cmake_minimum_required(VERSION 3.16)

set(leaves scribblot.js scribblot.wasm scribblot.data speaker.wasm speaker-worklet.js sound.js
           online.js save_lock.js page.js page.css icon.svg icon-512.png icon-maskable-512.png)
set(named_by_content ${leaves} manifest.webmanifest)

file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}")

set(files_json "")
function(name_by_content name)
  file(SHA256 "${STAGE}/${name}" hash)
  string(SUBSTRING "${hash}" 0 10 hash)
  string(REGEX REPLACE "^([^.]+)\\.(.+)$" "\\1.${hash}.\\2" hashed "${name}")
  configure_file("${STAGE}/${name}" "${SITE}/${hashed}" COPYONLY)
  set(hashed_${name} "${hashed}" PARENT_SCOPE)
  set(files_json "${files_json}${comma}\"${name}\": \"${hashed}\"" PARENT_SCOPE)
  set(comma ", " PARENT_SCOPE)
endfunction()

foreach(name ${leaves})
  name_by_content(${name})
endforeach()

# The manifest names the icons.
file(READ "${STAGE}/manifest.webmanifest" manifest)
foreach(name ${leaves})
  string(REPLACE "\"${name}\"" "\"${hashed_${name}}\"" manifest "${manifest}")
endforeach()
file(WRITE "${STAGE}/manifest.named.webmanifest" "${manifest}")
file(SHA256 "${STAGE}/manifest.named.webmanifest" hash)
string(SUBSTRING "${hash}" 0 10 hash)
set(hashed_manifest.webmanifest "manifest.${hash}.webmanifest")
configure_file("${STAGE}/manifest.named.webmanifest" "${SITE}/${hashed_manifest.webmanifest}" COPYONLY)
file(REMOVE "${STAGE}/manifest.named.webmanifest")
set(files_json "${files_json}, \"manifest.webmanifest\": \"${hashed_manifest.webmanifest}\"")

file(READ "${STAGE}/index.html" page)
foreach(name ${named_by_content})
  string(REPLACE "\"${name}\"" "\"${hashed_${name}}\"" page "${page}")
endforeach()
string(REPLACE "@SCRIBBLOT_FILES@" "{${files_json}}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")

set(kept "\"./\", \"index.html\"")
set(all_hashes "")
foreach(name ${named_by_content})
  string(APPEND kept ", \"${hashed_${name}}\"")
  string(APPEND all_hashes "${hashed_${name}}")
endforeach()
file(SHA256 "${SITE}/index.html" page_hash)
string(SHA256 version "${all_hashes}${page_hash}")
string(SUBSTRING "${version}" 0 10 version)
file(READ "${STAGE}/sw.js" worker)
string(REPLACE "@SCRIBBLOT_KEPT@" "[${kept}]" worker "${worker}")
string(REPLACE "@SCRIBBLOT_VERSION@" "${version}" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
