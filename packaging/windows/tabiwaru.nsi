; The Windows installer: the game folder of the zip into Program Files for
; all users, or into the user's own programs folder for the current user;
; a Start menu entry and an uninstaller that keeps the player's records and
; settings (%APPDATA%\tabiwaru\) unless asked. Built by make windows:
;   makensis -DVERSION=1.55k -DSOURCE=DIR -DICON=FILE.ico -DOUTFILE=FILE tabiwaru.nsi
; Silent use: setup.exe /S [/AllUsers | /CurrentUser] [/D=FOLDER]
;             uninstall.exe /S [/RemovePlayerFiles]
; A 64-bit installer, like the game it installs.
Target amd64-unicode
SetCompressor /SOLID lzma

!define APP "Tabiwaru"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tabiwaru"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Tabiwaru"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

Name "${APP}"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tabiwaru.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Tabiwaru"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  ; The player's files go to %APPDATA%\tabiwaru\ even where the folder could
  ; be written (a per-user install), so that an uninstall keeps them.
  FileOpen $0 "$INSTDIR\installed.txt" w
  FileWrite $0 "Installed by the ${APP} installer: your settings and records are in %APPDATA%\tabiwaru\.$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\tabiwaru.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tabiwaru.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Tabiwaru maintainers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${APP}.lnk"
  ; Only what the installer put there: the folder goes when nothing else is in it.
  RMDir /r "$INSTDIR\data"
  RMDir /r "$INSTDIR\stage"
  RMDir /r "$INSTDIR\midi"
  RMDir /r "$INSTDIR\wall"
  Delete "$INSTDIR\tabiwaru.exe"
  Delete "$INSTDIR\tabiwaru-tool.exe"
  Delete "$INSTDIR\block.ini"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\installed.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; The player's records, settings, screenshots and own themes stay unless asked.
  SetShellVarContext current
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/RemovePlayerFiles" $1
  ${IfNot} ${Errors}
    RMDir /r "$APPDATA\tabiwaru"
  ${ElseIf} ${FileExists} "$APPDATA\tabiwaru\*.*"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Also remove your records, settings and screenshots ($APPDATA\tabiwaru)?" /SD IDNO IDNO keep
    RMDir /r "$APPDATA\tabiwaru"
    keep:
  ${EndIf}
SectionEnd
