; 一个简单的窗口：关闭它即可结束程序。
; 模板的名字和注释都是中文的。

If OpenWindow(0, 100, 100, 320, 200, "你好，世界")
  Repeat
  Until WaitWindowEvent() = #PB_Event_CloseWindow
EndIf
End
