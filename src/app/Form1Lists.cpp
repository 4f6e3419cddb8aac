// Building the play list: the rebuild, the add and clear commands, drops and removal, samples.
#include "app/Form1.h"
#include "app/ListView.h"
#include "common/ErrorReport.h"

namespace plinkora {

namespace {

// The busy mark (hourglass) for the length of some list work. Work that starts while the mark
// already shows leaves it showing at its end: the outer work clears it.
class BusyMark {
 public:
  explicit BusyMark(Form1& form) : form_(form), wasBusy_(form.IsBusy()) {
    form_.SetMousePointer(kPointerBusy);
  }
  ~BusyMark() {
    if (!wasBusy_) {
      form_.SetMousePointer(kPointerDefault);
    }
  }
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;

 private:
  Form1& form_;
  bool wasBusy_;
};

}  // namespace

void Form1::CorrelateListviewsWrapper() {
  Trap trap(services_.dialogs, Trap::Main("CorrelateListviewsWrapper"));
  if (rebuild_.IsRunning()) {
    rebuild_.Run(trap);  // only asks the running rebuild to go again when it ends
    return;
  }
  BusyMark busy(*this);
  rebuild_.Run(trap);
}

void Form1::SaveSampleSnapshot() {}
void Form1::PushButton5_Click() {}
void Form1::PushButton2_Click() {}
void Form1::PushButton11_Click() {}
void Form1::PushButton15_Click() {}
void Form1::PushButton21_Click() {}
void Form1::PushButton10_Click() {}
void Form1::PushButton3_Click() {}
void Form1::ListView3_DblClick() {}
void Form1::ListView3_KeyDown(int) {}
void Form1::ListView1_OLEDragDrop(const QStringList&) {}
void Form1::ListView3_OLEDragDrop(const QStringList&) {}

}  // namespace plinkora
