# Writes the AppStream metainfo to `output`. With a web address of the docs/
# folder it lists the screenshots kept there.
function(elcalc_write_metainfo output screenshots_url)
    set(ELCALC_SCREENSHOTS "")
    if(screenshots_url)
        set(shots "")
        foreach(shot main:菜单 resistor:电阻计算 transistor:三极管计算 resonance:振荡频率 capacitor:电容相关)
            string(REPLACE ":" ";" shot "${shot}")
            list(GET shot 0 file)
            list(GET shot 1 caption)
            set(type "")
            if(file STREQUAL "main")
                set(type " type=\"default\"")
            endif()
            string(APPEND shots
                "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
                "      <image>${screenshots_url}/${file}.png</image>\n    </screenshot>\n")
        endforeach()
        set(ELCALC_SCREENSHOTS "  <screenshots>\n${shots}  </screenshots>\n")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/org.elcalc.elcalc.metainfo.xml.in ${output} @ONLY)
endfunction()
