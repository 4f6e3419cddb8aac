// Building the play list: the rebuild, the add and clear commands, drops and removal, samples.
#include "app/Form1.h"
#include "app/ListView.h"

namespace plinkora {

void Form1::CorrelateListviewsWrapper() {
  // TODO(playlist): scan the folders of ListView3 as well.
  listView2Items_.Assign(listView1Items_.Texts());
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
