#!/usr/bin/env bash
# Checks how libsyscore links: the host process supplies SDL and the mixer
# calls, so the library needs nothing beyond the C library, libgcc and
# libcjson, exports the host's functions with C names (getLocalKey apart)
# and carries no C++ runtime symbols in its interface.
#
#   check_links.sh LIBRARY [SANITIZER]
set -uo pipefail
lib=$1 sanitizer=${2:-}
failed=0
fail() { echo "FAIL: $*"; failed=1; }

needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
allowed='^(libc\.so\.6|libm\.so\.6|libgcc_s\.so\.1|libcjson\.so\.1|ld-linux-x86-64\.so\.2|ld-linux-aarch64\.so\.1)$'
# A sanitizer build links its runtime into every object.
[[ -n $sanitizer ]] && allowed="${allowed%)\$}|libasan\.so\.[0-9]+|libubsan\.so\.[0-9]+|libtsan\.so\.[0-9]+)\$"
grep -qx 'libcjson.so.1' <<<"$needed" || fail "libcjson.so.1 is not needed"
while read -r dep; do
  [[ -z $dep ]] && continue
  [[ $dep =~ $allowed ]] || fail "needs $dep"
done <<<"$needed"

defined=$(nm -D --defined-only "$lib" | awk '{print $3}')
for name in RunHotPlugChecker TerminateHotPlugChecker IsDevicePlugin \
            setLEDScaleMax setLEDEffectM setLEDEffectLR setLEDM setLEDLR \
            sunxi_set_volume sunxi_set_bt_volume create_bt_volume_dev remove_bt_volume_dev \
            sunxi_init sunxi_uninit enableSound \
            readBatteryADC isUsbOnline ischarging readDIPSwitchValue setRumbleLevel rumbleOnOff \
            wifiHWOnOff make_menu_rotate_table90 make_menu_rotate_table_n90 rotate_surface \
            rotate_surface_n90 make_zoom_rotate_table90 rotateSurface90Degrees \
            InitKeyShm SetKeyShm GetKeyShm UninitKeyShm initLogger tprintf procname systemms \
            loadContent loadSystemState saveSystemState cJSON_GetObjectItem _Z11getLocalKeyPKc \
            open_font open_image draw_menu_string initShortLangJSON getLangInJSON uninitShortLangJSON \
            gDefaultStrs sBuf ShowProgressBar HideProgressBar quitbar gShowMsg gProgressTextColor \
            ShowMenu initMenuText notify clearnotify sMenuShow sMenuText close_device gShmInfo \
            gMenuTextColor gMenuTextSelColor gMenuTextSelShadowColor; do
  grep -qx "$name" <<<"$defined" || fail "does not export $name"
done
# getLocalKey is the one C++ name; anything else mangled is a leak.
leaked=$(grep '^_Z' <<<"$defined" | grep -vx '_Z11getLocalKeyPKc')
[[ -z $leaked ]] || fail "exports C++ symbols: $(tr '\n' ' ' <<<"$leaked")"

undefined=$(nm -D --undefined-only "$lib")
for name in mixer_open mixer_close mixer_get_ctl mixer_ctl_get_num_values mixer_ctl_set_value; do
  grep -qE "^ +w $name\$" <<<"$undefined" || fail "$name is not a weak reference"
done
for name in SDL_CreateMutex TTF_OpenFont IMG_Load; do
  grep -qE "^ +U $name\$" <<<"$undefined" || fail "$name is not left to the host"
done

((failed)) && exit 1
echo "libsyscore links as a host process expects"
