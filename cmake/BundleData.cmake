# The bundle's generated data, kept out of git: fonts copied from Debian packages, the icons
# and textures that scripts/assets/generate-assets.cpp renders (rerun when it or its table changes),
# and the drum-loop sample tracks that scripts/assets/generate-sample-tracks.cpp synthesises.
add_custom_target(bundle_fonts ALL
  COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${CMAKE_SOURCE_DIR}/data -P ${CMAKE_SOURCE_DIR}/cmake/CopyFonts.cmake
  COMMENT "Placing fonts under data/fonts")

add_executable(generate-assets scripts/assets/generate-assets.cpp)
target_include_directories(generate-assets PRIVATE /usr/include/stb)
target_link_libraries(generate-assets PRIVATE Freetype::Freetype)

set(icon_font /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
set(assets_stamp ${CMAKE_BINARY_DIR}/generated-assets.stamp)
add_custom_command(OUTPUT ${assets_stamp}
  COMMAND generate-assets ${CMAKE_SOURCE_DIR}/scripts/assets/icons.txt ${icon_font} ${CMAKE_SOURCE_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E touch ${assets_stamp}
  DEPENDS generate-assets ${CMAKE_SOURCE_DIR}/scripts/assets/icons.txt
  COMMENT "Generating icons and textures under data/")
add_custom_target(bundle_assets ALL DEPENDS ${assets_stamp})

add_executable(generate-sample-tracks scripts/assets/generate-sample-tracks.cpp)
set(sample_tracks_stamp ${CMAKE_BINARY_DIR}/generated-sample-tracks.stamp)
add_custom_command(OUTPUT ${sample_tracks_stamp}
  COMMAND generate-sample-tracks ${CMAKE_SOURCE_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E touch ${sample_tracks_stamp}
  DEPENDS generate-sample-tracks
  COMMENT "Generating sample tracks under data/audio")
add_custom_target(bundle_sample_tracks ALL DEPENDS ${sample_tracks_stamp})

# The template strands with their previews and the welcome screen's intro movie, rendered by
# the app's own generators, effects and recorder (scripts/assets/generate-templates.cpp; rerun
# when it changes).
add_executable(generate-templates scripts/assets/generate-templates.cpp)
target_link_libraries(generate-templates PRIVATE vestrel_core)
set(templates_stamp ${CMAKE_BINARY_DIR}/generated-templates.stamp)
add_custom_command(OUTPUT ${templates_stamp}
  COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/with-display.sh $<TARGET_FILE:generate-templates> ${CMAKE_SOURCE_DIR}/data ${templates_stamp}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/assets/generate-templates.cpp ${CMAKE_SOURCE_DIR}/scripts/with-display.sh
  COMMENT "Rendering template strands and the intro movie under data/")
add_custom_target(bundle_templates ALL DEPENDS ${templates_stamp})
add_dependencies(bundle_templates generate-templates bundle_assets bundle_fonts)
