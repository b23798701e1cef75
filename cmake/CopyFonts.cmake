# Copies the GUI and editor fonts from their Debian packages into DATA_DIR/fonts (run at every build;
# unchanged files are not touched). fontaudio.ttf has no package: its slot stays empty.
set(roboto /usr/share/fonts/truetype/roboto/unhinted)
set(fonts
  "${roboto}/RobotoTTF/Roboto-Regular.ttf|Roboto-Regular.ttf"
  "${roboto}/RobotoTTF/Roboto-Medium.ttf|Roboto-Medium.ttf"
  "${roboto}/RobotoTTF/Roboto-Bold.ttf|Roboto-Bold.ttf"
  "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf|MaterialIcons-Regular.ttf"
  # Editor fonts: the file name is the name the user picks. "windows" is the "Windows" effect's face.
  "${roboto}/RobotoTTF/Roboto-Regular.ttf|editor/Roboto.ttf"
  "${roboto}/RobotoCondensed-Regular.ttf|editor/Roboto Condensed.ttf"
  "/usr/share/wine/fonts/tahoma.ttf|editor/windows.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|editor/DejaVu Sans.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf|editor/DejaVu Sans Mono.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf|editor/DejaVu Serif.ttf"
  "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf|editor/Liberation Serif.ttf"
  "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf|editor/JetBrains Mono.ttf"
  "/usr/share/fonts/truetype/lato/Lato-Light.ttf|editor/Lato Light.ttf"
  "/usr/share/fonts/truetype/lato/Lato-Black.ttf|editor/Lato Black.ttf"
  "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf|editor/Open Sans.ttf"
  "/usr/share/fonts/truetype/open-sans/OpenSans-ExtraBold.ttf|editor/Open Sans Extra Bold.ttf")

foreach(entry ${fonts})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 target)
  if(EXISTS "${source}")
    get_filename_component(folder "${DATA_DIR}/fonts/${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${source}" "${DATA_DIR}/fonts/${target}" ONLY_IF_DIFFERENT)
  else()
    message(WARNING "Font ${source} is missing (run scripts/install-deps.sh); fonts/${target} not placed")
  endif()
endforeach()
