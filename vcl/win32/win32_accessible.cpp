/*
 * Answers a screen reader's request for a window's accessible object with one that reports a role
 * and name chosen by the caller. accessible_with_role has the system build its standard object for
 * the window's client area, wraps it in a WithRole and turns that into the LRESULT to return. The
 * wrapper answers for role and name itself and forwards the other accessibility calls to the
 * standard object, which it owns. The system functions are looked up once, at run time, into a
 * table that the wrappers share. When a step fails the result is 0.
 */
#include "vcl/win32/win32_accessible.h"

#include <atomic>
#include <new>
#include <string>
#include <utility>

#include "vcl/win32/win32_text.h"

namespace vcl::win32 {
namespace {

// The accessibility libraries are loaded when a screen reader first asks, not at start-up,
// and stay loaded: a screen reader may hold the objects they made until the program ends.
struct Libraries {
  // decltype takes each signature from the system headers without using the function, so a call is
  // type-checked though the program doesn't import it.
  decltype(&CoInitializeEx) co_initialize = nullptr;
  decltype(&CreateStdAccessibleObject) create_standard = nullptr;
  decltype(&LresultFromObject) answer = nullptr;
  decltype(&SysAllocString) allocate_string = nullptr;
};

// Null when the library doesn't load or has no such function. The module is never freed, so the
// address stays valid. The cast goes through void (*)() because GCC's check on function casts
// accepts that type as matching any other.
template <typename Function>
Function find(const wchar_t* library, const char* name) {
  HMODULE module = LoadLibraryW(library);
  return module == nullptr ? nullptr
                           : reinterpret_cast<Function>(
                                 reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const Libraries* libraries() {
  // Runs once, on the first call, and a failed lookup is kept too: later calls don't try again.
  static const Libraries loaded = [] {
    Libraries l;
    l.co_initialize = find<decltype(l.co_initialize)>(L"ole32.dll", "CoInitializeEx");
    l.create_standard =
        find<decltype(l.create_standard)>(L"oleacc.dll", "CreateStdAccessibleObject");
    l.answer = find<decltype(l.answer)>(L"oleacc.dll", "LresultFromObject");
    l.allocate_string = find<decltype(l.allocate_string)>(L"oleaut32.dll", "SysAllocString");
    // The object is handed over through COM, which needs the thread in an apartment; the GUI
    // thread is one for the rest of the program's life.
    if (l.co_initialize != nullptr)
      l.co_initialize(nullptr, COINIT_APARTMENTTHREADED);
    return l;
  }();
  const Libraries& l = loaded;
  // All or nothing for the three functions that are called later, so callers test one pointer and
  // not each member. co_initialize is left out because it has done its work by now.
  return l.create_standard && l.answer && l.allocate_string ? &l : nullptr;
}

// CHILDID_SELF asks about the object itself; any other child, or a VARIANT of another type, goes
// to the system's object.
bool is_self(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object with its role and name replaced; everything else it answers itself.
class WithRole final : public IAccessible {
 public:
  // Takes over the caller's reference to `standard` without an AddRef; the destructor gives it
  // back.
  WithRole(IAccessible* standard, long role, std::wstring name, const Libraries& libraries)
      : standard_(standard), role_(role), name_(std::move(name)), libraries_(libraries) {}
  // A copy would release standard_ a second time.
  WithRole(const WithRole&) = delete;
  WithRole& operator=(const WithRole&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr)
      return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    // Forwarding these would hand out the system's object, and with it the system's role and name.
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference that the receiver must release.
      AddRef();
      return S_OK;
    }
    // The window behind the object (IOleWindow) is the system object's to tell.
    return standard_->QueryInterface(id, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local, since references_ is gone after the delete.
    const ULONG left = --references_;
    if (left == 0)
      delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!is_self(child))
      return standard_->get_accName(child, name);
    // Each call allocates a new string, which the receiver frees; name_ stays ours.
    if (name == nullptr)
      return E_POINTER;
    *name = libraries_.allocate_string(name_.c_str());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!is_self(child))
      return standard_->get_accRole(child, role);
    if (role == nullptr)
      return E_POINTER;
    // A role is passed as a number: with role_ at 40, vt is VT_I4 and lVal is 40.
    role->vt = VT_I4;
    role->lVal = role_;
    return S_OK;
  }

  // From here on the arguments and the result pass through unchanged, whichever child is meant.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** found) override {
    return standard_->get_accChild(child, found);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override {
    return standard_->get_accFocus(focused);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override {
    return standard_->get_accSelection(selected);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
    return standard_->accSelect(how, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  // Reaches the system's object only: name_, and so what get_accName tells of the object itself,
  // stays as constructed.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can't live on the stack or be deleted from outside: it ends
  // through Release.
  ~WithRole() { standard_->Release(); }

  IAccessible* standard_;
  long role_;
  std::wstring name_;
  // May be a reference because the table is a function's static, which outlives the call that made
  // this object.
  const Libraries& libraries_;
  // Starts at 1, the reference of whoever made the object.
  std::atomic<ULONG> references_{1};
};

}  // namespace

// `w` is the wParam of the window's WM_GETOBJECT message, which LresultFromObject needs to prepare
// the object for the asking process.
LRESULT accessible_with_role(HWND window, WPARAM w, long role, const std::string& name) {
  const Libraries* l = libraries();
  std::wstring shown_name = wide(name);
  IAccessible* standard = nullptr;
  // The null test must come first, as the second half calls through `l`.
  if (l == nullptr || FAILED(l->create_standard(window, OBJID_CLIENT, IID_IAccessible,
                                                reinterpret_cast<void**>(&standard)))) {
    return 0;
  }
  // Without memory for ours, the window answers with the system's own object.
  auto* object = new (std::nothrow) WithRole(standard, role, std::move(shown_name), *l);
  if (object == nullptr) {
    // No wrapper took over this reference, so it is given back here.
    standard->Release();
    return 0;
  }
  const LRESULT answer = l->answer(IID_IAccessible, w, static_cast<IAccessible*>(object));
  // On success the count goes from 2 to 1; if the answer failed it goes from 1 to 0, which deletes
  // the wrapper and releases the system's object with it.
  object->Release();  // the answer holds its own reference
  // A negative value is an error code, not an object, and must not reach the asker as one.
  return answer > 0 ? answer : 0;
}

}  // namespace vcl::win32
