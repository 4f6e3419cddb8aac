// Starting tracks and the transport commands.
#include "app/Form1.h"
#include "app/ListView.h"

namespace plinkora {

void Form1::PlayTheFile(bool, bool) {}
void Form1::GoToItem(ListView&, const QString&) {}
void Form1::ScrollItemToTop(int) {}
void Form1::PushButton1_Click() {}
void Form1::PushButton4_Click() {}
void Form1::PushButton6_Click() {}
void Form1::PushButton7_Click() {}
void Form1::ListView1_Click() {}
void Form1::Option1_Click() {}
void Form1::Option2_Click() {}
void Form1::tmrTimer_Timer() {}

}  // namespace plinkora
