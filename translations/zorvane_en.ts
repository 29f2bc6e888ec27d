<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>FatalError</name>
    <message>
        <source>Zorvane 出了无法继续的错误，只能结束。</source>
        <translation>Zorvane has met an error it cannot go on from and has to end.</translation>
    </message>
</context>
<context>
    <name>GameSession</name>
    <message>
        <source>Zorvane - 薄弱键练习</source>
        <translation>Zorvane - Weak keys practice</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>每轮速度</source>
        <translation>Speed per round</translation>
    </message>
    <message>
        <source>每轮正确率</source>
        <translation>Accuracy per round</translation>
    </message>
    <message>
        <source>薄弱键练习</source>
        <translation>Weak keys practice</translation>
    </message>
    <message>
        <source>最好（第 %1 轮）</source>
        <translation>Best (round %1)</translation>
    </message>
    <message>
        <source>最近一轮</source>
        <translation>Last round</translation>
    </message>
    <message>
        <source>轮次</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>记录文件是更新版本的 Zorvane 写的：这里不显示也不改动它，这次的练习也不记录</source>
        <translation>The record file was written by a newer Zorvane: it is neither shown nor changed here, and this practice is not recorded</translation>
    </message>
    <message>
        <source>共 %1 轮 · 发出 %2 个字符 · 击中 %3 个 · 练习时间 %4</source>
        <translation>%1 rounds · %2 characters sent · %3 hit · practice time %4</translation>
    </message>
    <message>
        <source> · 其中 %1 轮还没能存进记录文件</source>
        <translation> · %1 of them not yet saved in the record file</translation>
    </message>
    <message>
        <source> · 记录文件正被占用，这里可能不是最新的</source>
        <translation> · the record file is in use; this may not be the latest</translation>
    </message>
    <message>
        <source> · 记录文件读不出来：%1</source>
        <translation> · the record file cannot be read: %1</translation>
    </message>
    <message>
        <source>最弱的键：还看不出来（一个键至少要出现 3 次）</source>
        <translation>Weakest keys: not known yet (a key must come up at least 3 times)</translation>
    </message>
    <message>
        <source>最弱的键：</source>
        <translation>Weakest keys: </translation>
    </message>
    <message>
        <source>%1小时%2分%3秒</source>
        <translation>%1 h %2 min %3 s</translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>导出 CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>练习薄弱键(&amp;P)</source>
        <translation>&amp;Practise weak keys</translation>
    </message>
    <message>
        <source>练习记录</source>
        <translation>Practice record</translation>
    </message>
    <message>
        <source>每轮速度图</source>
        <translation>Chart of the speed per round</translation>
    </message>
    <message>
        <source>每轮正确率图</source>
        <translation>Chart of the accuracy per round</translation>
    </message>
    <message>
        <source>每个键的击中率</source>
        <translation>Hit rate of each key</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>最近 %1 轮每个键的击中率：</source>
        <translation>Hit rate of each key over the last %1 rounds:</translation>
    </message>
    <message>
        <source>没能写出 %1：%2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>正在读取练习记录……</source>
        <translation>Reading the practice record…</translation>
    </message>
    <message>
        <source>练习记录读不出来：%1</source>
        <translation>The practice record cannot be read: %1</translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>练习记录文件正被另一个程序占用，读到后就显示在这里。</source>
        <translation>The practice record file is in use by another program; it shows here once it can be read.</translation>
    </message>
    <message>
        <source>还没有练习记录。点「开始」玩上一轮，这里就会画出你的速度和正确率。</source>
        <translation>No practice recorded yet. Click Start and play a round, and your speed and accuracy are drawn here.</translation>
    </message>
    <message>
        <source>，最近 %1 轮</source>
        <translation>, last %1 rounds</translation>
    </message>
    <message>
        <source>速度（字/秒）</source>
        <translation>Speed (characters/s)</translation>
    </message>
    <message>
        <source>正确率（%）</source>
        <translation>Accuracy (%)</translation>
    </message>
    <message>
        <source>导出练习记录</source>
        <translation>Export the practice record</translation>
    </message>
    <message>
        <source>zorvane-练习记录.csv</source>
        <translation>zorvane-practice-record.csv</translation>
    </message>
    <message>
        <source>图表画不出来：%1</source>
        <translation>The charts cannot be drawn: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>练习时间：</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>游戏区</source>
        <translation>Play area</translation>
    </message>
    <message>
        <source>字符从上往下落，按下字符的键，就有一枚导弹升起把它打掉</source>
        <translation>Characters fall from the top; press a character&apos;s key and a missile rises to shoot it down</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>练习级别</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>练习字数：</source>
        <translation>Letters:</translation>
    </message>
    <message>
        <source>正确率：</source>
        <translation>Accuracy:</translation>
    </message>
    <message>
        <source>速度：</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>作者:Qorvin</source>
        <translation>By Qorvin</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1字/秒</source>
        <translation>%1 c/s</translation>
    </message>
</context>
<context>
    <name>SpinButtons</name>
    <message>
        <source>升高级别</source>
        <translation>Raise the level</translation>
    </message>
    <message>
        <source>降低级别</source>
        <translation>Lower the level</translation>
    </message>
</context>
<context>
    <name>WindowDecoration</name>
    <message>
        <source>移动(&amp;M)</source>
        <translation>&amp;Move</translation>
    </message>
    <message>
        <source>最小化(&amp;N)</source>
        <translation>Mi&amp;nimize</translation>
    </message>
    <message>
        <source>关闭(&amp;C)	Alt+F4</source>
        <translation>&amp;Close	Alt+F4</translation>
    </message>
</context>
</TS>
