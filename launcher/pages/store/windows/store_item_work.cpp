/*
 * Carries a package through install, removal and launch. Install runs on a start thread that
 * shares a StoreDownloadTicket with the page: the monitor writes progress into it under its lock,
 * and the end comes back as an SDL event bearing the ticket's token. Removal works on its own copy
 * of the record behind a dialog. Opening writes a shell line for the hand-off and then asks the
 * main UI to quit.
 */
#include "store_item_work.h"
#include "store_apps.h"
#include "store_install.h"
#include "store_item_window.h"

#include "catalogue_lists.h"
#include "launch_handoff.h"
#include "launch_line.h"
#include "menu_actions.h"
#include "progress_dialog.h"
#include "system_state.h"
#include "text_ids.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace {

std::atomic<int> sNextToken{1};

// Holds copies of the strings, so the thread reads neither the page's record nor gStoreUrl.
struct DownloadStart {
    std::shared_ptr<StoreDownloadTicket> ticket;
    std::string server;
    std::string package;
};

void pushTicketEvent(int code, int token) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_USEREVENT;
    event.user.code = code;
    // The pointer field carries the number itself, not an address, so nothing has to be freed when
    // the event is dropped or ignored.
    event.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(token));
    if (SDL_PushEvent(&event) < 0) tprintf("Failed to push SDL event\n");
}

// "marketdownloader": the start may wait for the previous download to let go.
int download_thread(void* arg) {
    // Takes ownership of arg, so it is freed on each return, also when startDownload calls this
    // function directly.
    std::unique_ptr<DownloadStart> start(static_cast<DownloadStart*>(arg));
    std::shared_ptr<StoreDownloadTicket> ticket = start->ticket;
    const int token = ticket->token;
    // The captured shared pointer keeps the ticket alive after the page has closed or begun
    // another download.
    auto stateCb = [ticket, token](DOWNLOAD_MSG msg) {
        if (msg.id >= 0) ticket->id = msg.id;
        if (msg.state == DOWNLOAD_FAILED) {
            tprintf("rx_download_term in storeCacheDownloadCb detail\n");
            if (msg.id >= 0) rx_download_term(msg.id);
            pushTicketEvent(EVENT_DOWNLOAD_FAIL, token);
        } else if (msg.state == DOWNLOAD_CANCELED || msg.state == DOWNLOAD_UNZIPPED) {
            // Cancelled and unzipped end alike: the page learns from the reloaded app list which
            // of the two it was.
            download_monitor_stop(msg.id);
            pushTicketEvent(EVENT_DOWNLOAD_OK, token);
        }
    };
    const int id = storeInstallPackage(start->server.c_str(), start->package.c_str(), stateCb);
    if (id < 0) return 0;
    ticket->id = id;
    download_monitor_start(id, [ticket](const WGET_MSG& msg) {
        {
            // The report is a struct of several fields; the lock keeps storeTicketProgress from
            // copying it half written. It is released before the refresh is posted.
            std::lock_guard<std::mutex> hold(ticket->lock);
            ticket->progress = msg;
        }
        postEventCode(EVENT_REFRESH);
    });
    return 0;
}

int removePackage(void* arg) {
    auto* item = static_cast<DB_STORE_ITEM*>(arg);
    storeRemovePackage(item->package);
    SDL_Delay(100);
    // The list is read again after the folder has gone, so a later findStoreApp no longer finds
    // the package.
    reloadAppList();
    tprintf("after remove:\n");
    for (size_t i = 0; i < gAppList.size(); ++i)
        tprintf("package%d %s\n", static_cast<int>(i), gAppList[i].package.c_str());
    return EVENT_CLOSE_WINDOW;
}

// The removal's own copy of the record, deleted with its action.
class RemoveAction : public GeneralAction {
public:
    // The base gets the address of the member mItem, not of the caller's record, so the removal
    // does not depend on the page staying open.
    explicit RemoveAction(const DB_STORE_ITEM& item)
        : GeneralAction(MENU_STORE_ITEM, removePackage, &mItem, false), mItem(item) {}
    DB_STORE_ITEM mItem;
};

bool plainPath(const std::string& value) {
    if (value.empty()) return false;
    // The cast matters: isalnum is undefined for the negative values a plain char can have.
    for (char c : value)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '.' && c != '_' && c != '-' && c != '+')
            return false;
    return true;
}

std::string shellWord(const std::string& value) { return plainPath(value) ? value : shellQuote(value); }

}  // namespace

WGET_MSG storeTicketProgress(StoreDownloadTicket& ticket) {
    std::lock_guard<std::mutex> hold(ticket.lock);
    return ticket.progress;
}

// For "/mnt/SDCARD/Apps/Demo/run.sh" the result is "cd /mnt/SDCARD/Apps/Demo; chmod a+x ./run.sh;
// ./run.sh ". The folder and the script are quoted separately, each only if it needs it.
std::string storeAppLine(const std::string& launch) {
    const size_t slash = launch.rfind('/');
    if (slash == std::string::npos) return "";
    const std::string script = shellWord("./" + launch.substr(slash + 1));
    return "cd " + shellWord(launch.substr(0, slash)) + "; chmod a+x " + script + "; " + script + " ";
}

void openRemoveDialog(const DB_STORE_ITEM& item) {
    pushWindow(new ProgressDialog(STRING_REMOVE, new RemoveAction(item), true));
}

void StoreItemDetailWindow::startDownload() {
    endDownloadThread();
    // A new ticket for each install: late reports of an earlier download go to the old ticket, and
    // their token no longer matches.
    mTicket = std::make_shared<StoreDownloadTicket>();
    mTicket->token = sNextToken++;
    mUrl = storePackageUrl(gStoreUrl, mItem->package);
    tprintf("download %s\n", mUrl.c_str());
    mDownloading = true;
    auto* start = new DownloadStart{mTicket, gStoreUrl ? gStoreUrl : "", mItem->package};
    mDownloadThread = SDL_CreateThread(download_thread, "marketdownloader", start);
    // Without a thread the start runs here and blocks the page until it returns.
    if (!mDownloadThread) download_thread(start);
}

// Waits for the start thread first: only then is the download's id known.
void StoreItemDetailWindow::endDownloadThread() {
    if (!mDownloadThread) return;
    SDL_WaitThread(mDownloadThread, nullptr);
    mDownloadThread = nullptr;
    // A download still marked as running is terminated too, as when the page closes halfway.
    if (mDownloading && mTicket && mTicket->id >= 0) rx_download_term(mTicket->id);
}

int StoreItemDetailWindow::openApp() {
    const AppItem* app = findStoreApp(mItem->package);
    if (!app) return -1;
    const std::string line = storeAppLine(app->launch);
    if (line.empty()) return -1;
    tprintf("Load app %s\n", line.c_str());
    // The main UI quits only after the line has been written; a failure leaves the page open.
    if (writeLaunchHandOff(line) != 0) return -1;
    return EVENT_QUIT_MAINUI;
}
