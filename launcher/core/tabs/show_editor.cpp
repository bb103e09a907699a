/*
 * Edits the show flags of catalogue records through an icon grid and holds the answer to the save
 * question. The grid's icons point at the live records, and RecordEditor flips the flags directly
 * in them, keeping the earlier values for discard. The pop-up callbacks change no record: they
 * post an event code and, for the save question, set sDiscarded first. Whoever handles the event
 * reads editorDiscarded and must call discard before the grid is deleted, because deleting it
 * saves.
 */
#include "show_editor.h"

#include "show_config.h"
#include "skin.h"
#include "tab_window.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <string>

namespace {

bool sDiscarded = false;

template <typename Record>
class RecordEditor : public ShowEditor {
public:
    // The earlier flags are matched to the records by index, so the list must keep its order while
    // the editor lives.
    explicit RecordEditor(std::vector<Record>* list) : mList(list) {
        for (const Record& record : *list) mBefore.push_back(record.show);
    }
    bool isItemChecked(IconMenuItem* item) override { return static_cast<Record*>(item->mData)->show != 0; }
    // The change is in the catalogue at once, before anything is saved; any nonzero flag becomes
    // 0.
    void switchItemCheckState(IconMenuItem* item) override {
        auto* record = static_cast<Record*>(item->mData);
        record->show = record->show ? 0 : 1;
    }
    void discard() override {
        for (size_t i = 0; i < mList->size() && i < mBefore.size(); ++i) (*mList)[i].show = mBefore[i];
        mDiscarded = true;
    }
    // One show.json per catalogue folder, its records in list order.
    void save() override {
        // After a discard there is nothing to write, since the edits only ever changed the records
        // in memory.
        if (mDiscarded) return;
        std::vector<ShowConfList> groups;
        for (const Record& record : *mList) {
            // The group is looked up again for each record, because push_back may move the groups.
            // Roots A, B, A give two groups, with the first and third record in A.
            ShowConfList* group = nullptr;
            for (ShowConfList& each : groups) {
                if (each.folder == record.root) group = &each;
            }
            if (!group) {
                groups.push_back({record.root, {}});
                group = &groups.back();
            }
            group->confs.push_back({record.label, record.show != 0});
        }
        for (const ShowConfList& group : groups) {
            tprintf("save show.json to %s\n", group.folder.c_str());
            saveShowConf(group.folder, kShowConfFile, group.confs);
        }
    }

private:
    std::vector<Record>* mList;
    std::vector<int> mBefore;
    bool mDiscarded = false;
};

// Unlike the tabs' own lists, the grid takes in hidden records too, so that they can be switched
// on again. The icons keep pointers to the records, so the vector must not be reallocated
// meanwhile.
template <typename Record>
IconMenu* editorGrid(std::vector<Record>& list, bool emu) {
    auto* menu = new IconMenu(2, 4);
    for (Record& record : list) {
        const std::string& icon = emu ? record.iconsel : record.icon;
        menu->insertItem(new IconMenuItem(record.label.c_str(), emu ? emu_gen_sublabel : nullptr, icon.c_str(),
                                          icon.c_str(), main_nav_bg2, main_nav_nbg2, nullptr,
                                          emu ? MENU_EMU_ROMS : MENU_APPS, &record, record.background,
                                          record.themecolor, record.effectsh));
    }
    menu->mEditor = new RecordEditor<Record>(&list);
    return menu;
}

}  // namespace

IconMenu* newEmuEditor(std::vector<EmuItem>& list) { return editorGrid(list, true); }
IconMenu* newAppEditor(std::vector<AppItem>& list) { return editorGrid(list, false); }

int change_to_editor_mode(void* unused) {
    (void)unused;
    postEventCode(EVENT_ICON_MENU_EDITOR);
    tprintf("push save modification message\n");
    return EVENT_CLOSE_WINDOW;
}

int save_modification(void* unused) {
    (void)unused;
    // Set before the event is posted, so the handler finds the new answer.
    sDiscarded = false;
    postEventCode(EVENT_POPUP_RETURN_VALUE);
    tprintf("push save modification message\n");
    return EVENT_CLOSE_WINDOW;
}

void cancel_modification() {
    sDiscarded = true;
    postEventCode(EVENT_POPUP_RETURN_VALUE);
    tprintf("discard modification message\n");
}

bool editorDiscarded() { return sDiscarded; }
