#include "model/AppModel.h"

#include "platform/state/Prefs.h"
#include "platform/state/Transaction.h"

namespace nookly {

namespace {
constexpr Spring toastSpring{0.5, 1.0};
constexpr double toastSeconds = 3.0;
} // namespace

void DrawerField::set(std::optional<Node> node)
{
    const bool shows = node.has_value();
    value_.set(std::move(node));
    if (shows && model_.cleanup.peek())
        model_.cleanup.set(false);
}

AppModel::AppModel(Services& services, Prefs& prefs)
    : raw(std::nullopt, Observed<std::optional<RawScan>>::always),
      disk(services.readDisk(), Observed<DiskInfo>::always),
      trash(services.trashGB()),
      access(services.hasFullDiskAccess()),
      users(services.listUsers()),
      state(std::make_shared<ScanState>()),
      began(services.now()),
      services_(services),
      prefs_(prefs),
      life_(std::make_unique<QObject>())
{
}

AppModel::~AppModel()
{
    // A scan or Trash work still running stops early instead of outliving what
    // it reports to.
    state.peek()->cancel();
    *trashStop_ = true;
}

void AppModel::flash(const QString& text)
{
    withAnimation(toastSpring, [&] { toast.set(text); });
    // Each call clears only its own text: a later flash of another text wins,
    // and no earlier clearing is cancelled.
    services_.after(toastSeconds, life_.get(), [this, text] {
        if (toast.peek() == text)
            withAnimation(toastSpring, [&] { toast.set(std::nullopt); });
    });
}

} // namespace nookly
