// The how-to-play panel, opened by "遊び方" and closed by "戻る".
#include "Form1.h"

// The panel keeps what is printed on it, so printing the same lines at the
// same places again on every opening leaves it looking the same.
void Form1::Command2_Click()
{
    Picture2.setVisible(true);
    Picture2.setCurrentX(200);
    Picture2.setCurrentY(500);
    Picture2.Print("遊び方");
    Picture2.Print("敵車を避けながら走り続けて下さい｡");
    Picture2.setCurrentX(100);
    Picture2.setCurrentY(1000);
    Picture2.Print("操作方法");
    Picture2.Print("「←」「→」で左右に移動");
    Picture2.setCurrentX(100);
    Picture2.setCurrentY(3000);
    Picture2.Print("制作：ザンヴィク開発チーム");
}

void Form1::Command3_Click()
{
    Picture2.setVisible(false);
}
