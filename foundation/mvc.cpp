#include "foundation/mvc.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/platform/log_text.h"

namespace {

struct Registry {
  OrderedNameMap<std::shared_ptr<ModelBase>> models;
  OrderedNameMap<eng::Ref<ViewBase>> views;
  OrderedNameMap<MVC::ControllerFactory> commands;
};

// Made empty on first use and kept for the whole process.
Registry& State() {
  static Registry registry;
  return registry;
}

}  // namespace

const OrderedNameMap<std::shared_ptr<ModelBase>>& MVC::Models() { return State().models; }
const OrderedNameMap<eng::Ref<ViewBase>>& MVC::Views() { return State().views; }
const OrderedNameMap<MVC::ControllerFactory>& MVC::CommandMap() { return State().commands; }

void MVC::RegisterModel(std::shared_ptr<ModelBase> model) {
  if (!model) {
    eng::Log::Error("MVC.RegisterModel: an empty model was refused");
    return;
  }
  std::string name = model->Name();
  State().models.Set(name, std::move(model));
}

void MVC::RegisterView(ViewBase& view) {
  view.RegisterEvent();
  State().views.Set(view.Name(), eng::Ref<ViewBase>(view));
}

void MVC::RegisterController(std::string_view eventName, ControllerFactory factory) {
  if (!factory) {
    eng::Log::Error("MVC.RegisterController: an empty controller factory for " + eng::QuoteForLog(eventName) +
                    " was refused");
    return;
  }
  State().commands.Set(eventName, std::move(factory));
}

void MVC::SendEvent(std::string_view eventName, const std::any& data) {
  Registry& state = State();
  if (const ControllerFactory* factory = state.commands.Find(eventName)) {
    // Copied: the controller may replace its own mapping while it runs.
    ControllerFactory make = *factory;
    if (std::unique_ptr<ControllerBase> controller = make()) {
      controller->Execute(data);
    } else {
      eng::Log::Error("MVC.SendEvent: the controller factory of " + eng::QuoteForLog(eventName) +
                      " made nothing");
    }
  }
  // A snapshot of the views: a handler may register views or clear the
  // registry, and the walk must not see the list change under it. Views
  // registered by a handler hear the next event, not this one.
  std::vector<eng::Ref<ViewBase>> listeners;
  listeners.reserve(state.views.size());
  for (const auto& [name, view] : state.views) listeners.push_back(view);
  for (const eng::Ref<ViewBase>& ref : listeners) {
    ViewBase* view = ref.get();  // empty once the view was destroyed
    if (!view) continue;
    const auto& events = view->attationEvent;
    if (std::find(events.begin(), events.end(), eventName) != events.end()) view->HandleEvent(eventName, data);
  }
}

void MVC::RemoveModel(std::string_view name) { State().models.Remove(name); }

void MVC::Resinit() {
  Registry& state = State();
  state.models.Clear();
  state.views.Clear();
  state.commands.Clear();
}
