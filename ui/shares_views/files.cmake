# The Zorvik Shares window's views: the places sidebar, the grid items, the Details rows, the computer tiles and
# their pictures.
list(APPEND zorvik_qml_files
    shares_views/PlacesSidebar.qml
    shares_views/SidebarEntryRow.qml
    shares_views/SidebarExpandArrow.qml
    shares_views/SidebarPlaceIcon.qml
    shares_views/ViewBoxPath.qml
    shares_views/FolderPictures.qml
    shares_views/ThemedFolderIcon.qml
    shares_views/FilePageIcon.qml
    shares_views/FileKindGlyph.qml
    shares_views/ShareGridFileIcon.qml
    shares_views/ShareGridFolderPicture.qml
    shares_views/ItemPointerArea.qml
    shares_views/ShareGridItem.qml
    shares_views/ShareGridSmallLabel.qml
    shares_views/ShareGridIconLabel.qml
    shares_views/ShareGridTileName.qml
    shares_views/ShareGridTileDetail.qml
    shares_views/ShareDetailsRow.qml
    shares_views/ComputerTile.qml
)
set_source_files_properties(shares_views/FolderPictures.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)

# The folder pictures, one per colour theme in two sizes, drawn at build time and carried in the resources.
find_program(ZORVIK_PYTHON NAMES python3 REQUIRED)
set(zorvik_folder_picture_dir ${CMAKE_CURRENT_BINARY_DIR}/folder_pictures)
set(zorvik_folder_pictures "")
foreach(size 64 128)
    foreach(theme silver green blue pastel-green pastel-blue pastel-purple yellow default)
        list(APPEND zorvik_folder_pictures ${zorvik_folder_picture_dir}/folder-${size}-${theme}.png)
    endforeach()
endforeach()
add_custom_command(
    OUTPUT ${zorvik_folder_pictures}
    COMMAND ${ZORVIK_PYTHON} -B ${CMAKE_CURRENT_SOURCE_DIR}/shares_views/make_folder_pictures.py
            ${zorvik_folder_picture_dir}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shares_views/make_folder_pictures.py
            ${CMAKE_CURRENT_SOURCE_DIR}/assets/png_file.py ${CMAKE_CURRENT_SOURCE_DIR}/assets/make_shares_icon.py
    COMMENT "Drawing the folder pictures")
# The QML module's target is made after the page folders are listed.
cmake_language(DEFER CALL qt_add_resources zorvik_ui "zorvik_folder_pictures" PREFIX "/zorvik/folders"
    BASE ${zorvik_folder_picture_dir} FILES ${zorvik_folder_pictures})
