// picgen: writes every picture of the default data set into a program folder.
//   picgen <program folder> [--sheet <contact sheet.png>] [--mockup <play screen.png>] [--times]
// The output depends only on this program and the DejaVu font files: fixed seeds, no clock.

#include "Catalogue.h"
#include "ContactSheet.h"
#include "PngFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Reads the arguments, builds the list of picture jobs and lets up to eight threads draw and write
// them. The workers take jobs through a shared atomic counter, count failures in another and hold
// one mutex while printing. Contact sheet and mockup follow after the join. The exit code is 2
// without a folder, 1 after a failure and otherwise 0.
int main(int argc, char** argv) {
    std::string folder, sheet, mockup;
    bool times = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The bound check keeps argv[++i] in range; the increment skips the value just read.
        if (a == "--sheet" && i + 1 < argc) sheet = argv[++i];
        else if (a == "--mockup" && i + 1 < argc) mockup = argv[++i];
        else if (a == "--times") times = true;
        else folder = a;
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: picgen <program folder> [--sheet <file.png>]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::vector<PictureJob> jobs = BuildCatalogue();
    // Sized before the threads start and never resized, so each worker can fill its own element
    // without a lock.
    std::vector<Canvas> thumbs(jobs.size());
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex log;
    // The big pictures first, so that no thread is left with one at the end.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The stable sort keeps catalogue order among equal areas.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return static_cast<long>(jobs[a].width) * jobs[a].height > static_cast<long>(jobs[b].width) * jobs[b].height;
    });
    auto worker = [&] {
        for (size_t k; (k = next.fetch_add(1)) < jobs.size();) {
            // k is the place in the queue, i the place in the catalogue; thumbs is indexed by i.
            size_t i = order[k];
            const PictureJob& job = jobs[i];
            try {
                auto t0 = std::chrono::steady_clock::now();
                Canvas c = job.draw();
                // Checked before writing, so a picture of the wrong size never reaches the folder.
                if (c.W() != job.width || c.H() != job.height) {
                    std::lock_guard lock(log);
                    std::fprintf(stderr, "picgen: %s drawn %dx%d, expected %dx%d\n", job.file.c_str(), c.W(), c.H(),
                                 job.width, job.height);
                    ++failures;
                    continue;
                }
                if (!WritePngFile(folder + "/" + job.file, c)) {
                    std::lock_guard lock(log);
                    std::fprintf(stderr, "picgen: cannot write %s\n", job.file.c_str());
                    ++failures;
                    continue;
                }
                if (!sheet.empty() && job.onSheet) thumbs[i] = Thumbnail(c);
                if (times) {
                    std::lock_guard lock(log);
                    std::printf("%8.1f ms  %s\n",
                                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
                                job.file.c_str());
                }
            } catch (const std::exception& e) {
                // An exception leaving a thread would end the whole program; here it costs one
                // picture.
                std::lock_guard lock(log);
                std::fprintf(stderr, "picgen: %s: %s\n", job.file.c_str(), e.what());
                ++failures;
            }
        }
    };
    // hardware_concurrency may return 0, so at least one thread is forced.
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    // A failed job leaves its thumbnail empty, so the sheet is made only when nothing failed.
    if (!sheet.empty() && failures == 0) {
        std::vector<SheetEntry> entries;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].onSheet) entries.push_back({jobs[i].file, jobs[i].width, jobs[i].height, &thumbs[i]});
        if (!WritePngFile(sheet, ContactSheet(entries))) {
            std::fprintf(stderr, "picgen: cannot write %s\n", sheet.c_str());
            ++failures;
        }
    }
    // Does not depend on earlier failures.
    if (!mockup.empty() && !WritePngFile(mockup, PlayScreenMockup())) ++failures;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("picgen: %zu pictures in %.0f ms on %u threads\n", jobs.size(), ms, n);
    return failures == 0 ? 0 : 1;
}
