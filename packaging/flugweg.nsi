; The Flugweg setup program for Windows, made with makensis (on Linux as on Windows):
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DARCH=win32 -DSTAGE=folder \
;            -DICON=flugweg.ico -DOUTFILE=setup.exe flugweg.nsi
; ARCH is win32 (a 32-bit setup program with the 32-bit programs, for every Windows) or win64
; (a 64-bit one with the 64-bit programs, into the 64-bit program folder). STAGE holds what is
; installed: flugweg-convert.exe, flugweg.exe where the build made it, README.txt, Anleitung.txt
; (the window's manual), LICENSE.txt.
;
; Silent:  setup.exe /S [/PATH] [/D=folder]   (/PATH puts the folder into the search path;
; /D= must come last). With flugweg.exe it offers Flugweg to open .igc logs ("Öffnen mit").
; The uninstaller removes the files, the Start menu entry, the search path entry and the registry
; keys and values that the setup program made, and the folder if nothing else is left.

!if "${ARCH}" == "win64"
    Target amd64-unicode
    !define PROGRAM_FOLDER "$PROGRAMFILES64\Flugweg"
!else if "${ARCH}" == "win32"
    Target x86-unicode
    !define PROGRAM_FOLDER "$PROGRAMFILES\Flugweg"
!else
    !error "ARCH must be win32 or win64"
!endif
!if /FileExists "${STAGE}/flugweg.exe"
    !define WINDOW
!endif
!searchparse /noerrors "${VERSION}" "" MAJOR "." MINOR "." PATCH

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Flugweg"
!define ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
; "Öffnen mit" for IGC logs: a file type of Flugweg's own in the .igc extension's list of types
; that may open it, and the program's own entry naming the extensions it takes. The extension's
; default (the program a double-click starts) stays whatever the user or another program chose.
!define CLASSES "Software\Classes"
!define PROG_ID "Flugweg.IgcLog"
!define OPEN_WITH_KEY "${CLASSES}\.igc\OpenWithProgids"
!define APPLICATION_KEY "${CLASSES}\Applications\flugweg.exe"
!define SHCNE_ASSOCCHANGED 0x08000000

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

Name "Flugweg ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "${PROGRAM_FOLDER}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "Flugweg ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef WINDOW
    !define MUI_FINISHPAGE_RUN "$INSTDIR\flugweg.exe"
!endif
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

LangString PathSection ${LANG_GERMAN} "flugweg-convert im Suchpfad (PATH)"
LangString PathTooLong ${LANG_GERMAN} "Der Suchpfad (PATH) ist zu lang oder nicht lesbar, um ihn sicher zu ändern. Flugweg wurde nicht eingetragen; tragen Sie $INSTDIR bei Bedarf selbst ein."
LangString PathLeft ${LANG_GERMAN} "Der Suchpfad (PATH) ist zu lang oder nicht lesbar, um ihn sicher zu ändern. Bitte entfernen Sie $INSTDIR selbst daraus."

VIProductVersion "${MAJOR}.${MINOR}.${PATCH}.0"
VIFileVersion "${MAJOR}.${MINOR}.${PATCH}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Flugweg"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Installationsprogramm für Flugweg ${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "The Flugweg developers"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "Copyright (c) 2026 The Flugweg developers"

Section "Flugweg" ProgramSection
    SectionIn RO
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "${STAGE}/flugweg-convert.exe"
!ifdef WINDOW
    File "${STAGE}/flugweg.exe"
    CreateShortcut "$SMPROGRAMS\Flugweg.lnk" "$INSTDIR\flugweg.exe"
    WriteRegStr HKLM "${CLASSES}\${PROG_ID}" "" "IGC-Fluglog"
    WriteRegStr HKLM "${CLASSES}\${PROG_ID}\DefaultIcon" "" '"$INSTDIR\flugweg.exe",0'
    WriteRegStr HKLM "${CLASSES}\${PROG_ID}\shell\open\command" "" '"$INSTDIR\flugweg.exe" "%1"'
    WriteRegStr HKLM "${OPEN_WITH_KEY}" "${PROG_ID}" ""
    WriteRegStr HKLM "${APPLICATION_KEY}" "FriendlyAppName" "Flugweg"
    WriteRegStr HKLM "${APPLICATION_KEY}\SupportedTypes" ".igc" ""
    WriteRegStr HKLM "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\flugweg.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
!endif
    File "${STAGE}/README.txt"
    File "${STAGE}/Anleitung.txt"
    File "${STAGE}/LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Flugweg"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Flugweg developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "$(PathSection)" PathSection
    Call AddToPath
SectionEnd

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/PATH" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${PathSection} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

; Strings longer than NSIS_MAX_STRLEN are cut when read: such a search path is left untouched,
; as writing it back would lose its end.
!macro PathFits path extra result
    StrLen ${result} "${path}"
    IntOp ${result} ${result} + ${extra}
    ${If} ${result} < ${NSIS_MAX_STRLEN}
        StrCpy ${result} 1
    ${Else}
        StrCpy ${result} 0
    ${EndIf}
!macroend

Function AddToPath
    ; A value longer than the string is not read at all: the error tells it from an empty one.
    ClearErrors
    ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
    StrLen $1 "$INSTDIR"
    IntOp $1 $1 + 2
    !insertmacro PathFits $0 $1 $2
    ${If} ${Errors}
    ${OrIf} $2 == 0
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(PathTooLong)" /SD IDOK
        Return
    ${EndIf}
    Call IsInPath
    Pop $3
    ${If} $3 == 1
        Return ; there already: not added, so not removed by the uninstaller either
    ${EndIf}
    ; Always with a semicolon of its own, so that taking the two out again leaves the rest as it was.
    ${If} $0 == ""
        StrCpy $0 "$INSTDIR"
    ${Else}
        StrCpy $0 "$0;$INSTDIR"
    ${EndIf}
    WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "PathAdded" 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd

; Pushes 1 when $0 (a search path) holds $INSTDIR as one of its entries, else 0.
Function IsInPath
    StrCpy $5 ";$0;"
    StrCpy $6 ";$INSTDIR;"
    StrLen $7 $6
    StrLen $8 $5
    IntOp $8 $8 - $7
    StrCpy $9 0
    ${DoWhile} $9 <= $8
        StrCpy $4 $5 $7 $9
        ${If} $4 == $6
            Push 1
            Return
        ${EndIf}
        IntOp $9 $9 + 1
    ${Loop}
    Push 0
FunctionEnd

; Takes out the one entry $INSTDIR that the setup program added, wherever it now stands, and
; leaves every other character of the search path as it is.
Function un.RemoveFromPath
    ClearErrors
    ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
    !insertmacro PathFits $0 1 $2
    ${If} ${Errors}
    ${OrIf} $2 == 0
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(PathLeft)" /SD IDOK
        Return
    ${EndIf}
    StrCpy $5 ";$0;"
    StrCpy $6 ";$INSTDIR;"
    StrLen $7 $6
    StrLen $8 $5
    IntOp $8 $8 - $7
    StrCpy $9 0
    ${DoWhile} $9 <= $8
        StrCpy $4 $5 $7 $9
        ${If} $4 == $6
            ; Keep what stands before and after the entry, joined by one semicolon.
            StrCpy $1 $5 $9
            IntOp $3 $9 + $7
            StrCpy $2 $5 "" $3
            StrCpy $5 "$1;$2"
            ; Drop the two semicolons put around the search path above.
            StrCpy $5 $5 "" 1
            StrCpy $5 $5 -1
            WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" $5
            SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
            Return
        ${EndIf}
        IntOp $9 $9 + 1
    ${Loop}
FunctionEnd

Section "Uninstall"
    SetShellVarContext all
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "PathAdded"
    ${If} $0 == 1
        Call un.RemoveFromPath
    ${EndIf}
!ifdef WINDOW
    Delete "$SMPROGRAMS\Flugweg.lnk"
    Delete "$INSTDIR\flugweg.exe"
    DeleteRegValue HKLM "${OPEN_WITH_KEY}" "${PROG_ID}"
    DeleteRegKey /ifempty HKLM "${OPEN_WITH_KEY}"
    DeleteRegKey /ifempty HKLM "${CLASSES}\.igc"
    DeleteRegKey HKLM "${CLASSES}\${PROG_ID}"
    DeleteRegKey HKLM "${APPLICATION_KEY}"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
!endif
    Delete "$INSTDIR\flugweg-convert.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\Anleitung.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
