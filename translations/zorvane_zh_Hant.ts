<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>FatalError</name>
    <message>
        <source>Zorvane 出了无法继续的错误，只能结束。</source>
        <translation>Zorvane 出了無法繼續的錯誤，只能結束。</translation>
    </message>
</context>
<context>
    <name>GameSession</name>
    <message>
        <source>Zorvane - 薄弱键练习</source>
        <translation>Zorvane - 薄弱鍵練習</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>每轮速度</source>
        <translation>每輪速度</translation>
    </message>
    <message>
        <source>每轮正确率</source>
        <translation>每輪正確率</translation>
    </message>
    <message>
        <source>薄弱键练习</source>
        <translation>薄弱鍵練習</translation>
    </message>
    <message>
        <source>最好（第 %1 轮）</source>
        <translation>最好（第 %1 輪）</translation>
    </message>
    <message>
        <source>最近一轮</source>
        <translation>最近一輪</translation>
    </message>
    <message>
        <source>轮次</source>
        <translation>輪次</translation>
    </message>
    <message>
        <source>记录文件是更新版本的 Zorvane 写的：这里不显示也不改动它，这次的练习也不记录</source>
        <translation>記錄檔案是更新版本的 Zorvane 寫的：這裡不顯示也不改動它，這次的練習也不記錄</translation>
    </message>
    <message>
        <source>共 %1 轮 · 发出 %2 个字符 · 击中 %3 个 · 练习时间 %4</source>
        <translation>共 %1 輪 · 發出 %2 個字元 · 擊中 %3 個 · 練習時間 %4</translation>
    </message>
    <message>
        <source> · 其中 %1 轮还没能存进记录文件</source>
        <translation> · 其中 %1 輪還沒能存進記錄檔案</translation>
    </message>
    <message>
        <source> · 记录文件正被占用，这里可能不是最新的</source>
        <translation> · 記錄檔案正被佔用，這裡可能不是最新的</translation>
    </message>
    <message>
        <source> · 记录文件读不出来：%1</source>
        <translation> · 記錄檔案讀不出來：%1</translation>
    </message>
    <message>
        <source>最弱的键：还看不出来（一个键至少要出现 3 次）</source>
        <translation>最弱的鍵：還看不出來（一個鍵至少要出現 3 次）</translation>
    </message>
    <message>
        <source>最弱的键：</source>
        <translation>最弱的鍵：</translation>
    </message>
    <message>
        <source>%1小时%2分%3秒</source>
        <translation>%1小時%2分%3秒</translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation>%1分%2秒</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>导出 CSV…</source>
        <translation>匯出 CSV…</translation>
    </message>
    <message>
        <source>练习薄弱键(&amp;P)</source>
        <translation>練習薄弱鍵(&amp;P)</translation>
    </message>
    <message>
        <source>练习记录</source>
        <translation>練習記錄</translation>
    </message>
    <message>
        <source>每轮速度图</source>
        <translation>每輪速度圖</translation>
    </message>
    <message>
        <source>每轮正确率图</source>
        <translation>每輪正確率圖</translation>
    </message>
    <message>
        <source>每个键的击中率</source>
        <translation>每個鍵的擊中率</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>最近 %1 轮每个键的击中率：</source>
        <translation>最近 %1 輪每個鍵的擊中率：</translation>
    </message>
    <message>
        <source>没能写出 %1：%2</source>
        <translation>沒能寫出 %1：%2</translation>
    </message>
    <message>
        <source>正在读取练习记录……</source>
        <translation>正在讀取練習記錄……</translation>
    </message>
    <message>
        <source>练习记录读不出来：%1</source>
        <translation>練習記錄讀不出來：%1</translation>
    </message>
    <message>
        <source>。</source>
        <translation>。</translation>
    </message>
    <message>
        <source>练习记录文件正被另一个程序占用，读到后就显示在这里。</source>
        <translation>練習記錄檔案正被另一個程式佔用，讀到後就顯示在這裡。</translation>
    </message>
    <message>
        <source>还没有练习记录。点「开始」玩上一轮，这里就会画出你的速度和正确率。</source>
        <translation>還沒有練習記錄。點「開始」玩上一輪，這裡就會畫出你的速度和正確率。</translation>
    </message>
    <message>
        <source>，最近 %1 轮</source>
        <translation>，最近 %1 輪</translation>
    </message>
    <message>
        <source>速度（字/秒）</source>
        <translation>速度（字/秒）</translation>
    </message>
    <message>
        <source>正确率（%）</source>
        <translation>正確率（%）</translation>
    </message>
    <message>
        <source>导出练习记录</source>
        <translation>匯出練習記錄</translation>
    </message>
    <message>
        <source>zorvane-练习记录.csv</source>
        <translation>zorvane-練習記錄.csv</translation>
    </message>
    <message>
        <source>图表画不出来：%1</source>
        <translation>圖表畫不出來：%1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>练习时间：</source>
        <translation>練習時間：</translation>
    </message>
    <message>
        <source>游戏区</source>
        <translation>遊戲區</translation>
    </message>
    <message>
        <source>字符从上往下落，按下字符的键，就有一枚导弹升起把它打掉</source>
        <translation>字元從上往下落，按下字元的鍵，就有一枚導彈升起把它打掉</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>练习级别</source>
        <translation>練習級別</translation>
    </message>
    <message>
        <source>练习字数：</source>
        <translation>練習字數：</translation>
    </message>
    <message>
        <source>正确率：</source>
        <translation>正確率：</translation>
    </message>
    <message>
        <source>速度：</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>作者:Qorvin</source>
        <translation>作者:Qorvin</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>%1秒</source>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>%1字/秒</source>
        <translation>%1字/秒</translation>
    </message>
</context>
<context>
    <name>SpinButtons</name>
    <message>
        <source>升高级别</source>
        <translation>升高級別</translation>
    </message>
    <message>
        <source>降低级别</source>
        <translation>降低級別</translation>
    </message>
</context>
<context>
    <name>WindowDecoration</name>
    <message>
        <source>移动(&amp;M)</source>
        <translation>移動(&amp;M)</translation>
    </message>
    <message>
        <source>最小化(&amp;N)</source>
        <translation>最小化(&amp;N)</translation>
    </message>
    <message>
        <source>关闭(&amp;C)	Alt+F4</source>
        <translation>關閉(&amp;C)	Alt+F4</translation>
    </message>
</context>
</TS>
