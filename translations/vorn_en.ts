<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BatchProgram</name>
    <message>
        <source>无法写到标准输出。</source>
        <translation>Cannot write to the standard output.</translation>
    </message>
</context>
<context>
    <name>CDocTemplate</name>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>非预期的文件格式。</source>
        <translation>Unexpected file format.</translation>
    </message>
    <message>
        <source>打开文档失败。</source>
        <translation>Failed to open the document.</translation>
    </message>
    <message>
        <source>保存文档失败。</source>
        <translation>Failed to save the document.</translation>
    </message>
</context>
<context>
    <name>CDrawView</name>
    <message>
        <source>图形超出纸张范围，是否继续打印？</source>
        <translation>The drawing runs past the paper. Print anyway?</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>激活此窗口</source>
        <translation>Activate this window</translation>
    </message>
</context>
<context>
    <name>CRoadView</name>
    <message>
        <source>设计高程</source>
        <translation>Design elevation</translation>
    </message>
    <message>
        <source>左宽</source>
        <translation>Left width</translation>
    </message>
    <message>
        <source>右宽</source>
        <translation>Right width</translation>
    </message>
    <message>
        <source>左横坡%</source>
        <translation>Left crossfall %</translation>
    </message>
    <message>
        <source>右横坡%</source>
        <translation>Right crossfall %</translation>
    </message>
    <message>
        <source>填方坡率</source>
        <translation>Fill slope</translation>
    </message>
    <message>
        <source>挖方坡率</source>
        <translation>Cut slope</translation>
    </message>
    <message>
        <source>沟深</source>
        <translation>Ditch depth</translation>
    </message>
    <message>
        <source>沟底宽</source>
        <translation>Ditch bottom width</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>棱台法</source>
        <translation>prismoidal method</translation>
    </message>
    <message>
        <source>平均断面法</source>
        <translation>average end area method</translation>
    </message>
    <message>
        <source>桩号</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>中桩地面高程</source>
        <translation>Centre ground elevation</translation>
    </message>
    <message>
        <source>挖方面积 (m²)</source>
        <translation>Cut area (m²)</translation>
    </message>
    <message>
        <source>填方面积 (m²)</source>
        <translation>Fill area (m²)</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>道路中还没有桩号：请从“道路”菜单导入地面线。</source>
        <translation>The road has no stations yet: import the ground lines from the Road menu.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>此桩号的设计线逐点给出，不能按模板修改；导入设计表可替换它。</source>
        <translation>This station&apos;s design line is given point by point and cannot be edited as a template; importing a design table replaces it.</translation>
    </message>
    <message>
        <source>此桩号还没有设计：键入一项即按前一桩号的设计建立。</source>
        <translation>This station has no design yet: typing a value creates one from the previous station&apos;s design.</translation>
    </message>
    <message>
        <source>%1 须在 %2 到 %3 之间。</source>
        <translation>%1 must be between %2 and %3.</translation>
    </message>
    <message>
        <source>修改 %1</source>
        <translation>Change %1</translation>
    </message>
    <message>
        <source>导入地面线</source>
        <translation>Import Ground Lines</translation>
    </message>
    <message>
        <source>地面线已导入 %1 个桩号。</source>
        <translation>Ground lines imported for %1 stations.</translation>
    </message>
    <message>
        <source>导入设计表</source>
        <translation>Import Design Table</translation>
    </message>
    <message>
        <source>粘贴设计表</source>
        <translation>Paste Design Table</translation>
    </message>
    <message>
        <source>设计表共 %1 行，已用于 %2 个桩号。</source>
        <translation>The design table&apos;s %1 rows were applied to %2 stations.</translation>
    </message>
    <message>
        <source>换算系数 k 须大于 0 且不超过 %1。</source>
        <translation>The conversion factor k must be greater than 0 and at most %1.</translation>
    </message>
    <message>
        <source>土方设置</source>
        <translation>Earthwork Settings</translation>
    </message>
    <message>
        <source>以下 %1 个桩号尚不能计算，改正后才能算土方：</source>
        <translation>These %1 stations cannot be computed yet; correct them to compute the earthwork:</translation>
    </message>
    <message>
        <source>;;所有文件 (*.*)</source>
        <translation>;;All files (*.*)</translation>
    </message>
    <message>
        <source>地面线文件 (*.hdm *.csv *.xml)</source>
        <translation>Ground line files (*.hdm *.csv *.xml)</translation>
    </message>
    <message>
        <source>设计表 (*.csv *.txt)</source>
        <translation>Design tables (*.csv *.txt)</translation>
    </message>
    <message>
        <source>每行一个桩号：桩号, H, WL, WR, iL, iR, m填, m挖, d, b（逗号或制表符分隔，第一行为表头）</source>
        <translation>One station a line: station, H, WL, WR, iL, iR, m填, m挖, d, b (separated by commas or tabs, the first line a header)</translation>
    </message>
    <message>
        <source>平均断面法(&amp;A)  L·(A1+A2)/2</source>
        <translation>&amp;Average end area  L·(A1+A2)/2</translation>
    </message>
    <message>
        <source>棱台法(&amp;F)  L·(A1+A2+√(A1·A2))/3</source>
        <translation>Prismoidal (&amp;frustum)  L·(A1+A2+√(A1·A2))/3</translation>
    </message>
    <message>
        <source>体积计算方法：</source>
        <translation>Volume method:</translation>
    </message>
    <message>
        <source>换算系数 k(&amp;K)（1 m³ 压实填方所需天然方）：</source>
        <translation>Conversion factor &amp;k (bank m³ per compacted m³ of fill):</translation>
    </message>
    <message>
        <source>%1，k = %2</source>
        <translation>%1, k = %2</translation>
    </message>
    <message>
        <source>土方（%1）：%2 个桩号不能计算，见表中说明。</source>
        <translation>Earthwork (%1): %2 stations cannot be computed; see the notes in the table.</translation>
    </message>
    <message>
        <source>土方（%1）：%2</source>
        <translation>Earthwork (%1): %2</translation>
    </message>
    <message>
        <source>土方合计（%1）：%2 个桩号，长 %3 m；挖方 %4 m³，填方 %5 m³（压实方），本桩利用 %6 m³，填缺 %7 m³，挖余 %8 m³，累计 %9 m³。</source>
        <translation>Earthwork total (%1): %2 stations, %3 m long; cut %4 m³, fill %5 m³ (compacted), used in place %6 m³, borrow %7 m³, waste %8 m³, cumulative %9 m³.</translation>
    </message>
</context>
<context>
    <name>CVolumeDlg</name>
    <message>
        <source>在此之前已添加 %1 个断面文件。</source>
        <translation>The %1 section files before it were added.</translation>
    </message>
    <message>
        <source>未添加任何断面文件。</source>
        <translation>No section file was added.</translation>
    </message>
    <message>
        <source>从断面文件添加</source>
        <translation>Add from Section Files</translation>
    </message>
    <message>
        <source>断面文件 (*.vrn)</source>
        <translation>Section files (*.vrn)</translation>
    </message>
</context>
<context>
    <name>CVornApp</name>
    <message>
        <source>横断面文件 (*.vrn)</source>
        <translation>Section files (*.vrn)</translation>
    </message>
    <message>
        <source>道路文件 (*.vrd)</source>
        <translation>Road files (*.vrd)</translation>
    </message>
    <message>
        <source>没有可用的打印机。</source>
        <translation>No printer is available.</translation>
    </message>
    <message>
        <source>没有找到打印机 %1。</source>
        <translation>Printer %1 was not found.</translation>
    </message>
    <message>
        <source>坐标点尚未绘制，是否先绘制？</source>
        <translation>The points have not been drawn yet. Draw them first?</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Vorn 文件 (*.vrn *.vrd)</source>
        <translation>Vorn files (*.vrn *.vrd)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>是否保存对 %1 的更改？</source>
        <translation>Save changes to %1?</translation>
    </message>
</context>
<context>
    <name>CVornView</name>
    <message>
        <source>点号</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>  X坐标(m)</source>
        <translation>  X (m)</translation>
    </message>
    <message>
        <source>  Y坐标(m)</source>
        <translation>  Y (m)</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>坐标点文件 (*.csv *.txt);;所有文件 (*)</source>
        <translation>Point files (*.csv *.txt);;All files (*)</translation>
    </message>
</context>
<context>
    <name>ColumnsDialog</name>
    <message>
        <source>选择坐标列</source>
        <translation>Choose the Coordinate Columns</translation>
    </message>
    <message>
        <source>X 坐标列(&amp;X):</source>
        <translation>&amp;X column:</translation>
    </message>
    <message>
        <source>Y 坐标列(&amp;Y):</source>
        <translation>&amp;Y column:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>用法:</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>vorn [文件.vrn]</source>
        <translation>vorn [file.vrn]</translation>
    </message>
    <message>
        <source>vorn -p 文件.vrn</source>
        <translation>vorn -p file.vrn</translation>
    </message>
    <message>
        <source>vorn -pt 文件.vrn 打印机</source>
        <translation>vorn -pt file.vrn printer</translation>
    </message>
    <message>
        <source>vorn -dde [文件.vrn]</source>
        <translation>vorn -dde [file.vrn]</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>建立新文档</source>
        <translation>Create a new document</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>新建道路(&amp;R)</source>
        <translation>New &amp;Road</translation>
    </message>
    <message>
        <source>建立一条新道路：桩号的地面线、设计和土方</source>
        <translation>Create a new road: the ground lines, design and earthwork of its stations</translation>
    </message>
    <message>
        <source>新建道路</source>
        <translation>New Road</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>打开一个现有文档</source>
        <translation>Open an existing document</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>关闭活动文档</source>
        <translation>Close the active document</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>保存活动文档</source>
        <translation>Save the active document</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存</source>
        <translation>Save the active document under a new name</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>导出图形(&amp;E)...</source>
        <translation>&amp;Export Drawing...</translation>
    </message>
    <message>
        <source>将图形导出为 PDF、SVG、PNG 或 DXF 文件</source>
        <translation>Export the drawing as a PDF, SVG, PNG or DXF file</translation>
    </message>
    <message>
        <source>导出图形</source>
        <translation>Export Drawing</translation>
    </message>
    <message>
        <source>导出全部断面(&amp;B)...</source>
        <translation>Export Section &amp;Book...</translation>
    </message>
    <message>
        <source>将所有打开的断面导出为一个 PDF 图册，每个断面一页</source>
        <translation>Export every open section into one PDF book, a page for each</translation>
    </message>
    <message>
        <source>导出全部断面</source>
        <translation>Export Section Book</translation>
    </message>
    <message>
        <source>导入坐标点(&amp;M)...</source>
        <translation>I&amp;mport Points...</translation>
    </message>
    <message>
        <source>从 CSV 或文本文件把坐标点添加到点表</source>
        <translation>Add points to the point table from a CSV or text file</translation>
    </message>
    <message>
        <source>打印(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>打印活动文档</source>
        <translation>Print the active document</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>显示整页</source>
        <translation>Show the whole page</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>Print Set&amp;up...</translation>
    </message>
    <message>
        <source>改变打印机及打印选项</source>
        <translation>Change the printer and printing options</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档</source>
        <translation>Quit the application; asks to save documents</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>撤消最后一步操作</source>
        <translation>Undo the last action</translation>
    </message>
    <message>
        <source>撤消</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>重做上次撤消的操作</source>
        <translation>Redo the last undone action</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>剪切(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上</source>
        <translation>Cut the selection and put it on the clipboard</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上</source>
        <translation>Copy the selection and put it on the clipboard</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>插入剪贴板内容</source>
        <translation>Insert the clipboard&apos;s contents</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>粘贴坐标点(&amp;L)</source>
        <translation>Paste Poi&amp;nts</translation>
    </message>
    <message>
        <source>把剪贴板中的坐标点添加到点表</source>
        <translation>Add the points on the clipboard to the point table</translation>
    </message>
    <message>
        <source>粘贴坐标点</source>
        <translation>Paste Points</translation>
    </message>
    <message>
        <source>复制全部坐标点(&amp;A)</source>
        <translation>Copy &amp;All Points</translation>
    </message>
    <message>
        <source>把点表中的全部坐标点复制到剪贴板</source>
        <translation>Copy every point of the point table to the clipboard</translation>
    </message>
    <message>
        <source>复制全部坐标点</source>
        <translation>Copy All Points</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏</source>
        <translation>Show or hide the toolbar</translation>
    </message>
    <message>
        <source>显隐工具栏</source>
        <translation>Toggle Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏</source>
        <translation>Show or hide the status bar</translation>
    </message>
    <message>
        <source>显隐状态栏</source>
        <translation>Toggle Status Bar</translation>
    </message>
    <message>
        <source>厘米纸颜色(&amp;C)</source>
        <translation>Grid &amp;Color</translation>
    </message>
    <message>
        <source>选择厘米纸格子颜色</source>
        <translation>Choose the colour of the centimetre grid</translation>
    </message>
    <message>
        <source>厘米纸颜色</source>
        <translation>Grid Color</translation>
    </message>
    <message>
        <source>图形左移(&amp;L)</source>
        <translation>Move &amp;Left</translation>
    </message>
    <message>
        <source>图形左移</source>
        <translation>Move Drawing Left</translation>
    </message>
    <message>
        <source>图形右移(&amp;R)</source>
        <translation>Move &amp;Right</translation>
    </message>
    <message>
        <source>图形右移</source>
        <translation>Move Drawing Right</translation>
    </message>
    <message>
        <source>图形上移(&amp;U)</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>图形上移</source>
        <translation>Move Drawing Up</translation>
    </message>
    <message>
        <source>图形下移(&amp;D)</source>
        <translation>Move &amp;Down</translation>
    </message>
    <message>
        <source>图形下移</source>
        <translation>Move Drawing Down</translation>
    </message>
    <message>
        <source>导入地面线(&amp;G)...</source>
        <translation>Import &amp;Ground Lines...</translation>
    </message>
    <message>
        <source>从 .hdm、CSV 或 LandXML 文件导入各桩号的地面线</source>
        <translation>Import the stations&apos; ground lines from a .hdm, CSV or LandXML file</translation>
    </message>
    <message>
        <source>导入地面线</source>
        <translation>Import Ground Lines</translation>
    </message>
    <message>
        <source>导入设计表(&amp;D)...</source>
        <translation>Import &amp;Design Table...</translation>
    </message>
    <message>
        <source>从 CSV 或制表符分隔的文件导入各桩号的设计</source>
        <translation>Import the stations&apos; design from a CSV or tab-separated file</translation>
    </message>
    <message>
        <source>导入设计表</source>
        <translation>Import Design Table</translation>
    </message>
    <message>
        <source>粘贴设计表(&amp;P)...</source>
        <translation>&amp;Paste Design Table...</translation>
    </message>
    <message>
        <source>把复制的设计表粘贴进来用于各桩号</source>
        <translation>Paste a copied design table for the stations</translation>
    </message>
    <message>
        <source>粘贴设计表</source>
        <translation>Paste Design Table</translation>
    </message>
    <message>
        <source>土方设置(&amp;S)...</source>
        <translation>Earthwork &amp;Settings...</translation>
    </message>
    <message>
        <source>选择土方体积的计算方法和填方换算系数</source>
        <translation>Choose how earthwork volumes are computed and the fill conversion factor</translation>
    </message>
    <message>
        <source>土方设置</source>
        <translation>Earthwork Settings</translation>
    </message>
    <message>
        <source>横断面图(&amp;X)...</source>
        <translation>&amp;Cross-Section Sheets...</translation>
    </message>
    <message>
        <source>打印、预览或导出各桩号的路基横断面设计图</source>
        <translation>Print, preview or export the design cross-section of every station</translation>
    </message>
    <message>
        <source>横断面图</source>
        <translation>Cross-Section Sheets</translation>
    </message>
    <message>
        <source>土石方数量表(&amp;T)...</source>
        <translation>Earthwork &amp;Table...</translation>
    </message>
    <message>
        <source>打印、预览或导出路基土石方数量表</source>
        <translation>Print, preview or export the earthwork quantity table</translation>
    </message>
    <message>
        <source>土石方数量表</source>
        <translation>Earthwork Table</translation>
    </message>
    <message>
        <source>土方累积曲线(&amp;M)...</source>
        <translation>&amp;Mass-Haul Diagram...</translation>
    </message>
    <message>
        <source>打印、预览或导出土方累积曲线</source>
        <translation>Print, preview or export the mass-haul diagram</translation>
    </message>
    <message>
        <source>土方累积曲线</source>
        <translation>Mass-Haul Diagram</translation>
    </message>
    <message>
        <source>计算体积(&amp;J)</source>
        <translation>&amp;Compute Volume</translation>
    </message>
    <message>
        <source>计算体积</source>
        <translation>Compute Volume</translation>
    </message>
    <message>
        <source>新建窗口(&amp;N)</source>
        <translation>&amp;New Window</translation>
    </message>
    <message>
        <source>为活动文档打开另一个窗口</source>
        <translation>Open another window on the active document</translation>
    </message>
    <message>
        <source>新建窗口</source>
        <translation>New Window</translation>
    </message>
    <message>
        <source>层叠(&amp;C)</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>排列窗口成相互重叠</source>
        <translation>Arrange the windows so they overlap</translation>
    </message>
    <message>
        <source>层叠窗口</source>
        <translation>Cascade Windows</translation>
    </message>
    <message>
        <source>平铺(&amp;T)</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>排列窗口成互不重叠</source>
        <translation>Arrange the windows side by side</translation>
    </message>
    <message>
        <source>平铺窗口</source>
        <translation>Tile Windows</translation>
    </message>
    <message>
        <source>排列图标(&amp;A)</source>
        <translation>&amp;Arrange Icons</translation>
    </message>
    <message>
        <source>将图标排列在窗口底部</source>
        <translation>Arrange the icons along the bottom of the window</translation>
    </message>
    <message>
        <source>排列图标</source>
        <translation>Arrange Icons</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>软件使用说明</source>
        <translation>The program&apos;s user guide</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>按点表绘制断面</source>
        <translation>Draw the section from the point table</translation>
    </message>
    <message>
        <source>切换到下一个窗格</source>
        <translation>Switch to the next pane</translation>
    </message>
    <message>
        <source>下一窗格</source>
        <translation>Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格</source>
        <translation>Switch back to the previous pane</translation>
    </message>
    <message>
        <source>前一窗格</source>
        <translation>Previous Pane</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>道路(&amp;R)</source>
        <translation>&amp;Road</translation>
    </message>
    <message>
        <source>体积(&amp;T)</source>
        <translation>Vol&amp;ume</translation>
    </message>
    <message>
        <source>窗口(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
</context>
<context>
    <name>DesignTable</name>
    <message>
        <source>第 %1 行：%2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>桩号不能为负。</source>
        <translation>The station cannot be negative.</translation>
    </message>
    <message>
        <source>%1（路基宽度）不能为负。</source>
        <translation>%1 (roadbed width) cannot be negative.</translation>
    </message>
    <message>
        <source>%1（边坡坡率）不能为负。</source>
        <translation>%1 (side slope) cannot be negative.</translation>
    </message>
    <message>
        <source>%1（边沟尺寸）不能为负。</source>
        <translation>%1 (ditch size) cannot be negative.</translation>
    </message>
    <message>
        <source>每行应为桩号、H、WL、WR、iL、iR、m填、m挖、d、b 十个数，以逗号或制表符分隔；这一行有 %1 个。</source>
        <translation>Each line must be ten numbers, station, H, WL, WR, iL, iR, m填, m挖, d and b, separated by commas or tabs; this line has %1.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>桩号 %1 应大于前一行的桩号 %2。</source>
        <translation>Station %1 must be greater than the previous line&apos;s station %2.</translation>
    </message>
    <message>
        <source>设计表中没有数据行。</source>
        <translation>The design table has no data rows.</translation>
    </message>
    <message>
        <source>%1 超过 16 MB，不是设计表。</source>
        <translation>%1 is larger than 16 MB: it is not a design table.</translation>
    </message>
    <message>
        <source>：没有设计数据。</source>
        <translation>: no design data.</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>添加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>插入(&amp;I)</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>清空数据(&amp;C)</source>
        <translation>&amp;Clear All</translation>
    </message>
    <message>
        <source>导入图中数据(&amp;T)</source>
        <translation>Impor&amp;t from Drawing</translation>
    </message>
    <message>
        <source>桩号:</source>
        <translation>Sta.:</translation>
    </message>
    <message>
        <source>输入坐标(m):</source>
        <translation>Coordinates (m):</translation>
    </message>
    <message>
        <source>点号:</source>
        <translation>Point:</translation>
    </message>
    <message>
        <source>请按顺时针或逆时针方向连续输入各点</source>
        <translation>Points in order, either direction</translation>
    </message>
    <message>
        <source>X轴(水平方向)比例尺:</source>
        <translation>X (horizontal) scale:</translation>
    </message>
    <message>
        <source>比例尺：</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>Y轴(垂直方向)比例尺:</source>
        <translation>Y (vertical) scale:</translation>
    </message>
    <message>
        <source>厘米格子线</source>
        <translation>cm grid</translation>
    </message>
    <message>
        <source>修改(&amp;M)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>清空(&amp;A)</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>计算(&amp;J)</source>
        <translation>C&amp;ompute</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>返回(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>断面文件(&amp;F)...</source>
        <translation>&amp;Files...</translation>
    </message>
    <message>
        <source>断面积:</source>
        <translation>Area:</translation>
    </message>
    <message>
        <source>总体积:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>←桩号直接输入数字</source>
        <translation>← in metres</translation>
    </message>
    <message>
        <source>计算体积</source>
        <translation>Compute Volume</translation>
    </message>
</context>
<context>
    <name>DrawnSection</name>
    <message>
        <source>断面线自相交，面积可能不正确。</source>
        <translation>The section line crosses itself: the area may be wrong.</translation>
    </message>
    <message>
        <source>面积无法计算：坐标过大。</source>
        <translation>The area cannot be computed: the coordinates are too large.</translation>
    </message>
    <message>
        <source>桩号“%1”中有文件不能保存的字符，保存为“%2”。</source>
        <translation>The station &quot;%1&quot; holds characters the file cannot store; it is saved as &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>Earthwork</name>
    <message>
        <source>填方系数应大于零。</source>
        <translation>The fill factor must be greater than zero.</translation>
    </message>
</context>
<context>
    <name>EarthworkCommand</name>
    <message>
        <source>%1 中没有桩号。</source>
        <translation>%1 has no stations.</translation>
    </message>
    <message>
        <source>土石方表无法写到标准输出。</source>
        <translation>The earthwork table cannot be written to the standard output.</translation>
    </message>
    <message>
        <source>用法: vorn --earthwork 道路.vrd [--method average|frustum] [--factor K] [--csv 输出.csv]</source>
        <translation>Usage: vorn --earthwork road.vrd [--method average|frustum] [--factor K] [--csv output.csv]</translation>
    </message>
    <message>
        <source>--method 须是 average（平均断面法）或 frustum（棱台法）。</source>
        <translation>--method must be average (average end area) or frustum (prismoidal).</translation>
    </message>
    <message>
        <source>--factor 须是大于零的数。</source>
        <translation>--factor must be a number greater than zero.</translation>
    </message>
    <message>
        <source>需要一个道路文件。</source>
        <translation>One road file is needed.</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>--sheets、--earthwork-table 和 --mass-haul 一次只能用其中一个。</source>
        <translation>Only one of --sheets, --earthwork-table and --mass-haul can be used at a time.</translation>
    </message>
    <message>
        <source>--page 只用于横断面图（--sheets）。</source>
        <translation>--page is only for the cross-section sheets (--sheets).</translation>
    </message>
    <message>
        <source>用法: vorn --export 输出文件(.%1) 输入文件.vrn|道路.vrd|文件夹 ... [--no-grid] [--dpi N] [--metres] [--sort] [--sheets [--scale 1:N] [--page N] | --earthwork-table | --mass-haul]</source>
        <translation>Usage: vorn --export output(.%1) input.vrn|road.vrd|folder ... [--no-grid] [--dpi N] [--metres] [--sort] [--sheets [--scale 1:N] [--page N] | --earthwork-table | --mass-haul]</translation>
    </message>
    <message>
        <source>--dpi 需要一个整数。</source>
        <translation>--dpi needs a whole number.</translation>
    </message>
    <message>
        <source>--scale 需要一个可选的比例尺（%1）。</source>
        <translation>--scale needs one of the scales offered (%1).</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>--page 需要一个从 1 起的页码。</source>
        <translation>--page needs a page number counted from 1.</translation>
    </message>
    <message>
        <source>需要一个输出文件和至少一个输入文件。</source>
        <translation>One output file and at least one input file are needed.</translation>
    </message>
    <message>
        <source>--scale 只用于横断面图（--sheets）。</source>
        <translation>--scale is only for the cross-section sheets (--sheets).</translation>
    </message>
</context>
<context>
    <name>ExportDialogs</name>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>PDF 图册，按桩号排序</source>
        <translation>PDF book, sorted by station</translation>
    </message>
    <message>
        <source>导出全部断面</source>
        <translation>Export Section Book</translation>
    </message>
    <message>
        <source>PDF 图册，按窗口顺序</source>
        <translation>PDF book, in window order</translation>
    </message>
    <message>
        <source>导出%1</source>
        <translation>Export %1</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>没有找到 %1。</source>
        <translation>%1 was not found.</translation>
    </message>
    <message>
        <source>%1 中包含无效的路径。</source>
        <translation>%1 contains an invalid path.</translation>
    </message>
    <message>
        <source>无法打开 %1 因为太多文件已被打开。</source>
        <translation>%1 cannot be opened because too many files are open.</translation>
    </message>
    <message>
        <source>对 %1 的存取被拒绝。</source>
        <translation>Access to %1 was denied.</translation>
    </message>
    <message>
        <source>一个无效的文件柄与 %1 相关联。</source>
        <translation>An invalid file handle was associated with %1.</translation>
    </message>
    <message>
        <source>无法删除 %1 因为它是当前目录。</source>
        <translation>%1 cannot be removed because it is the current folder.</translation>
    </message>
    <message>
        <source>该目录已满，无法创建 %1。</source>
        <translation>%1 cannot be created because the folder is full.</translation>
    </message>
    <message>
        <source>对 %1 进行查找失败。</source>
        <translation>Seeking in %1 failed.</translation>
    </message>
    <message>
        <source>在存取 %1 时一个硬件输入/输出错误被报告。</source>
        <translation>A hardware input/output error was reported while accessing %1.</translation>
    </message>
    <message>
        <source>在存取 %1 时发生共享违例。</source>
        <translation>A sharing violation occurred while accessing %1.</translation>
    </message>
    <message>
        <source>在存取 %1 时发生锁违例。</source>
        <translation>A lock violation occurred while accessing %1.</translation>
    </message>
    <message>
        <source>在存取 %1 时磁盘已满。</source>
        <translation>The disk was full while accessing %1.</translation>
    </message>
    <message>
        <source>试图越过其尾端对 %1 进行读写。</source>
        <translation>An attempt was made to read or write past the end of %1.</translation>
    </message>
    <message>
        <source>在对 %1 进行访问时发生了一个不明错误。</source>
        <translation>An unknown error occurred while accessing %1.</translation>
    </message>
</context>
<context>
    <name>FileName</name>
    <message>
        <source>输出文件 %1 就是输入文件，不能写入。</source>
        <translation>The output file %1 is the input file and cannot be written.</translation>
    </message>
    <message>
        <source>文件名 %1 中含有无法识别的字符。</source>
        <translation>The file name %1 contains characters that cannot be recognized.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;在浏览器中打开本说明&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Open this guide in the browser&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>LockKeyIndicators</name>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OutputFormats</name>
    <message>
        <source>不能导出为 %1: 输出文件的扩展名须是 %2。</source>
        <translation>Cannot export to %1: the output file&apos;s extension must be %2.</translation>
    </message>
    <message>
        <source>--metres 只用于 .dxf 文件。</source>
        <translation>--metres is only for .dxf files.</translation>
    </message>
    <message>
        <source>--sort 只用于 .pdf 图册。</source>
        <translation>--sort is only for .pdf books.</translation>
    </message>
    <message>
        <source>多个断面只能导出为一个 .pdf 图册。</source>
        <translation>Several sections can only be exported as one .pdf book.</translation>
    </message>
    <message>
        <source>--dpi 只用于 .png 文件。</source>
        <translation>--dpi is only for .png files.</translation>
    </message>
    <message>
        <source>--dpi 须在 %1 到 %2 之间。</source>
        <translation>--dpi must be between %1 and %2.</translation>
    </message>
    <message>
        <source>道路导出为 .%1 文件须指明哪张图（--sheets、--earthwork-table 或 --mass-haul）；道路本身导出为 LandXML（.xml）。</source>
        <translation>Exporting a road to a .%1 file needs the drawing named (--sheets, --earthwork-table or --mass-haul); the road itself exports as LandXML (.xml).</translation>
    </message>
    <message>
        <source>%1只能导出为 %2 文件。</source>
        <translation>%1 can only be exported as %2 files.</translation>
    </message>
    <message>
        <source>%1只用于道路文件（.vrd），不用于断面。</source>
        <translation>%1 is for road files (.vrd) only, not for sections.</translation>
    </message>
    <message>
        <source>--scale 只用于横断面图（--sheets）。</source>
        <translation>--scale is only for the cross-section sheets (--sheets).</translation>
    </message>
    <message>
        <source>1:%1 不是可选的比例尺（%2）。</source>
        <translation>1:%1 is not one of the scales offered (%2).</translation>
    </message>
    <message>
        <source>--page 只用于导出为 .svg 或 .png 的横断面图，PDF 和 DXF 含全部横断面。</source>
        <translation>--page is only for cross-section sheets exported as .svg or .png; PDF and DXF hold every sheet.</translation>
    </message>
    <message>
        <source>横断面图导出为 .%1 文件时只含一页，须用 --page N 指明哪一页。</source>
        <translation>A .%1 file holds one page of the cross-section sheets: name it with --page N.</translation>
    </message>
    <message>
        <source>--page 须在 1 到 %1 之间（横断面图共 %1 页）。</source>
        <translation>--page must be between 1 and %1 (the cross-section sheets have %1 pages).</translation>
    </message>
    <message>
        <source>LandXML（.xml）只用于道路文件（.vrd），不用于断面。</source>
        <translation>LandXML (.xml) is for road files (.vrd) only, not for sections.</translation>
    </message>
    <message>
        <source>一次只能导出一条道路，不能与其他文件一起导出。</source>
        <translation>Only one road can be exported at a time, and not together with other files.</translation>
    </message>
    <message>
        <source>道路中有不能计算的桩号，没有导出：</source>
        <translation>The road has stations that cannot be computed; nothing was exported:</translation>
    </message>
    <message>
        <source>名称中有 LandXML 不能容纳的字符，已略去。</source>
        <translation>Characters of the names that LandXML cannot hold were left out.</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>SVG 文件 (*.svg)</source>
        <translation>SVG files (*.svg)</translation>
    </message>
    <message>
        <source>PNG 图像 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>DXF 图纸（毫米）(*.dxf)</source>
        <translation>DXF drawing, millimetres (*.dxf)</translation>
    </message>
    <message>
        <source>DXF 断面（米）(*.dxf)</source>
        <translation>DXF section, metres (*.dxf)</translation>
    </message>
    <message>
        <source>LandXML 文件 (*.xml)</source>
        <translation>LandXML files (*.xml)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source> 或 </source>
        <translation> or </translation>
    </message>
    <message>
        <source>道路没有桩号，没有可画的横断面。</source>
        <translation>The road has no stations: there are no cross-sections to draw.</translation>
    </message>
</context>
<context>
    <name>PageDriver</name>
    <message>
        <source>无法启动打印作业。</source>
        <translation>Cannot start the print job.</translation>
    </message>
</context>
<context>
    <name>PdfOutline</name>
    <message>
        <source>PDF 文件的书签无法写入：找不到程序的组件 %1。</source>
        <translation>The PDF file&apos;s bookmarks cannot be written: the program&apos;s component %1 was not found.</translation>
    </message>
    <message>
        <source>PDF 文件的结构无法识别，无法加入书签。</source>
        <translation>The PDF file&apos;s structure cannot be recognized: no bookmarks can be added.</translation>
    </message>
    <message>
        <source>PDF 文件的书签无法写入。</source>
        <translation>The PDF file&apos;s bookmarks cannot be written.</translation>
    </message>
</context>
<context>
    <name>PointText</name>
    <message>
        <source>第 %1 行不是两个数。</source>
        <translation>Line %1 is not two numbers.</translation>
    </message>
    <message>
        <source>有 %1 列（%2），须指明 X 和 Y 所在的列。</source>
        <translation>There are %1 columns (%2): say which hold X and Y.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>第 %1 行是第 %2 个点，坐标点数量最多50个点!</source>
        <translation>Line %1 is point %2: a section holds at most 50 points.</translation>
    </message>
    <message>
        <source>第 %1 列</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>没有坐标点。</source>
        <translation>There are no points.</translation>
    </message>
</context>
<context>
    <name>PointsCommand</name>
    <message>
        <source>不能写出 %1: 输出文件的扩展名须是 .vrn。</source>
        <translation>Cannot write %1: the output file&apos;s extension must be .vrn.</translation>
    </message>
    <message>
        <source>比例尺须是 %1 之一。</source>
        <translation>The scale must be one of %1.</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the scales listed</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>用法: vorn --points 输入.csv 输出.vrn [--station 桩号] [--scale-x 1:N] [--scale-y 1:N] [--columns X,Y]</source>
        <translation>Usage: vorn --points input.csv output.vrn [--station STATION] [--scale-x 1:N] [--scale-y 1:N] [--columns X,Y]</translation>
    </message>
    <message>
        <source>--columns 须是两个不同的列号，从 1 数起，如 2,3。</source>
        <translation>--columns must be two different column numbers counted from 1, such as 2,3.</translation>
    </message>
    <message>
        <source>需要一个输入文件和一个输出文件。</source>
        <translation>One input file and one output file are needed.</translation>
    </message>
    <message>
        <source>请用 --columns X,Y 指明，列号从 1 数起。</source>
        <translation> Give them with --columns X,Y, counting from 1.</translation>
    </message>
</context>
<context>
    <name>PointsFile</name>
    <message>
        <source>%1 超过 1 MB，不是坐标点文件。</source>
        <translation>%1 is larger than 1 MB: it is not a point file.</translation>
    </message>
</context>
<context>
    <name>PrintSupport</name>
    <message>
        <source>无法打印：找不到程序的组件 %1。</source>
        <translation>Cannot print: the program&apos;s component %1 was not found.</translation>
    </message>
</context>
<context>
    <name>RoadDrawingDialog</name>
    <message>
        <source>比例(&amp;S)：</source>
        <translation>&amp;Scale:</translation>
    </message>
    <message>
        <source>导出 SVG、PNG 的页(&amp;G)：</source>
        <translation>Pa&amp;ge for SVG and PNG:</translation>
    </message>
    <message>
        <source>打印(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)...</source>
        <translation>Print Pre&amp;view...</translation>
    </message>
    <message>
        <source>导出(&amp;E)...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1，共 %2 页（A3 横向）。</source>
        <translation>%1: %2 pages (A3 landscape).</translation>
    </message>
    <message>
        <source>%1画不出，不能打印或导出：</source>
        <translation>%1 cannot be drawn, printed or exported:</translation>
    </message>
    <message>
        <source>打印预览 - %1</source>
        <translation>Print Preview - %1</translation>
    </message>
</context>
<context>
    <name>RoadDxf</name>
    <message>
        <source>横断面图的比例 1:%1 不是可选的比例。</source>
        <translation>The sheets&apos; scale 1:%1 is not one of the scales offered.</translation>
    </message>
    <message>
        <source>道路没有桩号，没有可画的横断面。</source>
        <translation>The road has no stations: there are no cross-sections to draw.</translation>
    </message>
</context>
<context>
    <name>RoadFile</name>
    <message>
        <source>不是 vorn 的道路文件。</source>
        <translation>not a vorn road file.</translation>
    </message>
    <message>
        <source>第 %1 个桩号</source>
        <translation>station %1</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>%1 第 %2 点</source>
        <translation>%1 point %2</translation>
    </message>
    <message>
        <source>%1 的 %2</source>
        <translation>%1.%2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>不是有限的数。</source>
        <translation>is not a finite number.</translation>
    </message>
    <message>
        <source>超出 ±1e15 的范围。</source>
        <translation>is beyond ±1e15.</translation>
    </message>
    <message>
        <source>%1的 %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>的偏距</source>
        <translation>, offset</translation>
    </message>
    <message>
        <source>的高程</source>
        <translation>, elevation</translation>
    </message>
    <message>
        <source>偏距 %1 小于前一点的偏距 %2，线不能倒悬，偏距应自左向右不减。</source>
        <translation>offset %1 is less than the previous point&apos;s offset %2; a line cannot overhang, the offsets must not decrease from left to right.</translation>
    </message>
    <message>
        <source>的 </source>
        <translation>, </translation>
    </message>
    <message>
        <source>不能为负。</source>
        <translation>cannot be negative.</translation>
    </message>
    <message>
        <source>缺少这一项。</source>
        <translation>is missing.</translation>
    </message>
    <message>
        <source>应是一个数。</source>
        <translation>should be a number.</translation>
    </message>
    <message>
        <source>应是点的列表。</source>
        <translation>should be a list of points.</translation>
    </message>
    <message>
        <source>应是偏距和高程两个数。</source>
        <translation>should be two numbers, an offset and an elevation.</translation>
    </message>
    <message>
        <source>应是设计参数的对象。</source>
        <translation>should be an object of design values.</translation>
    </message>
    <message>
        <source>应是桩号的对象。</source>
        <translation>should be a station object.</translation>
    </message>
    <message>
        <source>的 station</source>
        <translation>, station</translation>
    </message>
    <message>
        <source>应是文字。</source>
        <translation>should be text.</translation>
    </message>
    <message>
        <source>应是设置的对象。</source>
        <translation>should be a settings object.</translation>
    </message>
    <message>
        <source>应是 average 或 frustum。</source>
        <translation>should be average or frustum.</translation>
    </message>
    <message>
        <source>应是比例尺 1:N 的 N。</source>
        <translation>should be the N of a scale 1:N.</translation>
    </message>
    <message>
        <source>填方系数应大于零。</source>
        <translation>the fill factor must be greater than zero.</translation>
    </message>
    <message>
        <source>1:%1 不是可选的比例尺（%2）。</source>
        <translation>1:%1 is not one of the scales offered (%2).</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>桩号不能为负。</source>
        <translation>the station cannot be negative.</translation>
    </message>
    <message>
        <source>桩号应大于前一桩号 %1。</source>
        <translation>the station must be greater than the previous station %1.</translation>
    </message>
    <message>
        <source>已损坏，或%1第 %2 个字节处不是正确的 JSON。</source>
        <translation>damaged, or %1 Byte %2 is not valid JSON.</translation>
    </message>
    <message>
        <source>道路文件的 version 应是版本号。</source>
        <translation>The road file&apos;s version should be a version number.</translation>
    </message>
    <message>
        <source>道路文件的版本 %1 比本程序能读的版本 %2 新，请用较新的 vorn 打开。</source>
        <translation>The road file&apos;s version %1 is newer than version %2, which this program reads: open it with a newer vorn.</translation>
    </message>
    <message>
        <source>应是道路的名称。</source>
        <translation>should be the road&apos;s name.</translation>
    </message>
    <message>
        <source>应是桩号的列表。</source>
        <translation>should be a list of stations.</translation>
    </message>
    <message>
        <source>不能保存：</source>
        <translation>cannot be saved: </translation>
    </message>
    <message>
        <source>%1 超过 64 MB，不是道路文件。</source>
        <translation>%1 is larger than 64 MB: it is not a road file.</translation>
    </message>
</context>
<context>
    <name>RoadImport</name>
    <message>
        <source>%1 超过 32 MB，不是横断面地面线文件。</source>
        <translation>%1 is larger than 32 MB: it is not a ground line file.</translation>
    </message>
    <message>
        <source>另有 %1 行无法识别，未一一列出。</source>
        <translation>%1 more lines cannot be recognized and are not listed.</translation>
    </message>
    <message>
        <source>另有 %1 处错误，未一一列出。</source>
        <translation>%1 more errors are not listed.</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>桩号 %1 小于 0。</source>
        <translation>Station %1 is less than 0.</translation>
    </message>
    <message>
        <source>桩号 %1 超过 K10000+000。</source>
        <translation>Station %1 is beyond K10000+000.</translation>
    </message>
    <message>
        <source>偏距 %1 超出 ±1000000 m。</source>
        <translation>Offset %1 is beyond ±1000000 m.</translation>
    </message>
    <message>
        <source>高程 %1 超出 ±1000000 m。</source>
        <translation>Elevation %1 is beyond ±1000000 m.</translation>
    </message>
    <message>
        <source>%1倒悬：第 %2 点（偏距 %3）在第 %4 点（偏距 %5）的左侧。</source>
        <translation>The %1 overhangs: point %2 (offset %3) is left of point %4 (offset %5).</translation>
    </message>
    <message>
        <source>地面线不足两个点。</source>
        <translation>The ground line has fewer than two points.</translation>
    </message>
    <message>
        <source>地面线</source>
        <translation>ground line</translation>
    </message>
    <message>
        <source>设计线</source>
        <translation>design line</translation>
    </message>
    <message>
        <source>桩号重复（第 %1 行已有）。</source>
        <translation>The station is repeated (line %1 has it already).</translation>
    </message>
    <message>
        <source>桩号小于前一个桩号 %1（第 %2 行），桩号须由小到大。</source>
        <translation>The station is less than the previous station %1 (line %2); stations must increase.</translation>
    </message>
    <message>
        <source>桩号无法识别。</source>
        <translation>The station cannot be recognized.</translation>
    </message>
    <message>
        <source>这一行既不是“BEGIN,桩号”也不是“偏距,高程”。</source>
        <translation>This line is neither &quot;BEGIN,station&quot; nor &quot;offset,elevation&quot;.</translation>
    </message>
    <message>
        <source>第一个“BEGIN,桩号”之前的点不属于任何断面。</source>
        <translation>Points before the first &quot;BEGIN,station&quot; belong to no section.</translation>
    </message>
    <message>
        <source>文件中没有“BEGIN,桩号”开始的断面。</source>
        <translation>The file has no section begun by &quot;BEGIN,station&quot;.</translation>
    </message>
    <message>
        <source>每行应为桩号、偏距和高程三个数，以逗号分隔。</source>
        <translation>Each line must be three numbers, station, offset and elevation, separated by commas.</translation>
    </message>
    <message>
        <source>文件中没有桩号、偏距和高程的数据行。</source>
        <translation>The file has no rows of station, offset and elevation.</translation>
    </message>
    <message>
        <source>不是完好的 XML：%1</source>
        <translation>Not well-formed XML: %1</translation>
    </message>
    <message>
        <source>没有 Units 元素，不知道长度单位，只能读公制（Metric，米）。</source>
        <translation>There is no Units element, so the length unit is unknown; only metric (Metric, metres) can be read.</translation>
    </message>
    <message>
        <source>文件中没有横断面（CrossSects/CrossSect）。</source>
        <translation>The file has no cross-sections (CrossSects/CrossSect).</translation>
    </message>
    <message>
        <source>文件含有文档类型定义（DTD），不予读取。</source>
        <translation>The file holds a document type definition (DTD) and is not read.</translation>
    </message>
    <message>
        <source>文件含有实体引用，不予读取。</source>
        <translation>The file holds entity references and is not read.</translation>
    </message>
    <message>
        <source>元素嵌套超过 %1 层，不是 LandXML 横断面文件。</source>
        <translation>Elements are nested more than %1 deep: it is not a LandXML cross-section file.</translation>
    </message>
    <message>
        <source>根元素是 %1，不是 LandXML 文件。</source>
        <translation>The root element is %1: it is not a LandXML file.</translation>
    </message>
    <message>
        <source>单位是英制（Imperial），只能读公制（Metric，米）。</source>
        <translation>The units are imperial (Imperial); only metric (Metric, metres) can be read.</translation>
    </message>
    <message>
        <source>文件中不止一条路线有横断面，一次只能导入一条路线的。</source>
        <translation>More than one alignment in the file has cross-sections; only one alignment can be imported at a time.</translation>
    </message>
    <message>
        <source>设计线只分左右两半给出（side=&quot;%1&quot;），须是一条完整的设计线。</source>
        <translation>The design line is given in left and right halves (side=&quot;%1&quot;); it must be one whole design line.</translation>
    </message>
    <message>
        <source>地面线分成了 %1 段 PntList2D（中间有缺口）。</source>
        <translation>The ground line is split into %1 PntList2D parts (with gaps between).</translation>
    </message>
    <message>
        <source>点以坡度和距离给出（dataFormat=&quot;Slope Distance&quot;），只能读偏距和高程。</source>
        <translation>The points are given as slope and distance (dataFormat=&quot;Slope Distance&quot;); only offset and elevation can be read.</translation>
    </message>
    <message>
        <source>没有地面线（CrossSectSurf）。</source>
        <translation>There is no ground line (CrossSectSurf).</translation>
    </message>
    <message>
        <source>%1 是 %2，只能读以米（meter）为单位的文件。</source>
        <translation>%1 is %2; only files in metres (meter) can be read.</translation>
    </message>
    <message>
        <source>CrossSect 的 sta 不是一个数。</source>
        <translation>The sta of a CrossSect is not a number.</translation>
    </message>
    <message>
        <source>第 %1 行的点不是成对的偏距和高程。</source>
        <translation>The points on line %1 are not pairs of offset and elevation.</translation>
    </message>
    <message>
        <source>第 %1 行的点不是数。</source>
        <translation>The points on line %1 are not numbers.</translation>
    </message>
    <message>
        <source>地面线文件的扩展名须是 .hdm、.csv 或 .xml。</source>
        <translation>A ground line file&apos;s extension must be .hdm, .csv or .xml.</translation>
    </message>
</context>
<context>
    <name>RoadImportCommand</name>
    <message>
        <source>不能写出 %1: 输出文件的扩展名须是 .vrd。</source>
        <translation>Cannot write %1: the output file&apos;s extension must be .vrd.</translation>
    </message>
    <message>
        <source>不能读入 %1: 地面线文件的扩展名须是 .hdm、.csv 或 .xml。</source>
        <translation>Cannot read %1: a ground line file&apos;s extension must be .hdm, .csv or .xml.</translation>
    </message>
    <message>
        <source>用法: vorn --road-import 输出.vrd 地面线.hdm|.csv|.xml [--design 设计表.csv] [--name 路名]</source>
        <translation>Usage: vorn --road-import output.vrd ground.hdm|.csv|.xml [--design design.csv] [--name NAME]</translation>
    </message>
    <message>
        <source>需要一个输出文件和一个地面线文件。</source>
        <translation>One output file and one ground line file are needed.</translation>
    </message>
</context>
<context>
    <name>RoadOutput</name>
    <message>
        <source>道路中有不能计算的桩号，没有导出：</source>
        <translation>The road has stations that cannot be computed; nothing was exported:</translation>
    </message>
    <message>
        <source>道路中有画不出的横断面，没有导出：</source>
        <translation>The road has cross-sections that cannot be drawn; nothing was exported:</translation>
    </message>
    <message>
        <source>横断面图</source>
        <translation>Cross-section sheets</translation>
    </message>
    <message>
        <source>土石方数量表</source>
        <translation>Earthwork table</translation>
    </message>
    <message>
        <source>土方累积曲线</source>
        <translation>Mass-haul diagram</translation>
    </message>
</context>
<context>
    <name>RoadSection</name>
    <message>
        <source>地面线没有中桩。</source>
        <translation>The ground line does not reach the centre line.</translation>
    </message>
    <message>
        <source>没有设计数据。</source>
        <translation>No design data.</translation>
    </message>
    <message>
        <source>左侧边坡与地面线不相交。</source>
        <translation>The left side slope does not meet the ground line.</translation>
    </message>
    <message>
        <source>右侧边坡与地面线不相交。</source>
        <translation>The right side slope does not meet the ground line.</translation>
    </message>
    <message>
        <source>两侧边坡都与地面线不相交。</source>
        <translation>Neither side slope meets the ground line.</translation>
    </message>
    <message>
        <source>%1第 %2 点不是有限的数。</source>
        <translation>Point %2 of the %1 is not a finite number.</translation>
    </message>
    <message>
        <source>%1第 %2 点倒悬：偏距 %3 小于前一点的偏距 %4。</source>
        <translation>Point %2 of the %1 overhangs: offset %3 is less than the previous point&apos;s offset %4.</translation>
    </message>
    <message>
        <source>地面线</source>
        <translation>ground line</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>设计线</source>
        <translation>design line</translation>
    </message>
</context>
<context>
    <name>RoadSheets</name>
    <message>
        <source>横断面图的比例 1:%1 不是可选的比例。</source>
        <translation>The sheets&apos; scale 1:%1 is not one of the scales offered.</translation>
    </message>
    <message>
        <source>道路没有桩号，没有可画的横断面。</source>
        <translation>The road has no stations: there are no cross-sections to draw.</translation>
    </message>
    <message>
        <source>%1：横断面在 1:%2 下一页图纸放不下。</source>
        <translation>%1: the cross-section does not fit on one sheet at 1:%2.</translation>
    </message>
</context>
<context>
    <name>SectionBook</name>
    <message>
        <source>没有要导出的断面。</source>
        <translation>There are no sections to export.</translation>
    </message>
    <message>
        <source>%1 中没有断面文件（.vrn）。</source>
        <translation>%1 holds no section files (.vrn).</translation>
    </message>
</context>
<context>
    <name>SectionDxf</name>
    <message>
        <source>第 %1 点的坐标不是有效的数，无法导出。</source>
        <translation>The coordinates of point %1 are not valid numbers: it cannot be exported.</translation>
    </message>
</context>
<context>
    <name>SectionExport</name>
    <message>
        <source>%1中有 SVG 不能容纳的字符，已略去。</source>
        <translation>Characters of the %1 that SVG cannot hold were left out.</translation>
    </message>
    <message>
        <source>桩号</source>
        <translation>station</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>title</translation>
    </message>
</context>
<context>
    <name>SectionFiles</name>
    <message>
        <source>%1 中没有 .vrn 断面文件。</source>
        <translation>%1 holds no .vrn section files.</translation>
    </message>
</context>
<context>
    <name>SectionInputs</name>
    <message>
        <source>已跳过 %1 个隐藏文件。</source>
        <translation>%1 hidden files were skipped.</translation>
    </message>
</context>
<context>
    <name>StationText</name>
    <message>
        <source>桩号“%1”无法识别。</source>
        <translation>The station &quot;%1&quot; cannot be recognized.</translation>
    </message>
</context>
<context>
    <name>SvgSurface</name>
    <message>
        <source>SVG 文件无法写入：找不到程序的组件 %1。</source>
        <translation>The SVG file cannot be written: the program&apos;s component %1 was not found.</translation>
    </message>
</context>
<context>
    <name>ThumbnailCommand</name>
    <message>
        <source>用法: vorn --thumbnail 输入文件.vrn 输出文件.png 大小</source>
        <translation>Usage: vorn --thumbnail input.vrn output.png SIZE</translation>
    </message>
    <message>
        <source>需要一个输入文件、一个输出文件和缩略图的大小。</source>
        <translation>One input file, one output file and the thumbnail&apos;s size are needed.</translation>
    </message>
</context>
<context>
    <name>VolumeCommand</name>
    <message>
        <source>不能写出 %1: --pdf 的文件扩展名须是 .pdf。</source>
        <translation>Cannot write %1: the extension of --pdf&apos;s file must be .pdf.</translation>
    </message>
    <message>
        <source>这一行超过 %1 个字节，不是桩号和断面积。</source>
        <translation>This line is longer than %1 bytes: it is not a station and an area.</translation>
    </message>
    <message>
        <source>%1 中没有桩号和断面积的数据行。</source>
        <translation>%1 holds no rows of stations and areas.</translation>
    </message>
    <message>
        <source>体积表无法写到标准输出。</source>
        <translation>The volume table cannot be written to the standard output.</translation>
    </message>
    <message>
        <source>每行应为桩号和断面积两个数，以逗号分隔。</source>
        <translation>Each line must be two numbers, a station and an area, separated by a comma.</translation>
    </message>
    <message>
        <source>用法: vorn --volume 输入.csv|断面.vrn...|文件夹... [--pdf 输出.pdf]</source>
        <translation>Usage: vorn --volume input.csv|section.vrn...|folder... [--pdf output.pdf]</translation>
    </message>
</context>
<context>
    <name>VolumeTable</name>
    <message>
        <source>超过21个断面，请分段后再分别计算。</source>
        <translation>More than 21 sections: split them into parts and compute each.</translation>
    </message>
    <message>
        <source>当前桩号应大于零!</source>
        <translation>The station must be greater than zero.</translation>
    </message>
    <message>
        <source>当前桩号应不大于21474836.47!</source>
        <translation>The station must not be greater than 21474836.47.</translation>
    </message>
    <message>
        <source>当前桩号应大于前一桩号!</source>
        <translation>The station must be greater than the one before.</translation>
    </message>
    <message>
        <source>面积应大于零!</source>
        <translation>The area must be greater than zero.</translation>
    </message>
    <message>
        <source>面积应不大于1000000000!</source>
        <translation>The area must not be greater than 1000000000.</translation>
    </message>
    <message>
        <source>请先选择插入位置!</source>
        <translation>Choose where to insert first.</translation>
    </message>
    <message>
        <source>输入的桩号应小于插入处的桩号!</source>
        <translation>The station must be less than the one where it is inserted.</translation>
    </message>
    <message>
        <source>输入的桩号应大于插入处前桩号，并小于插入处后桩号!</source>
        <translation>The station must be greater than the one before the insertion and less than the one after it.</translation>
    </message>
    <message>
        <source>当前桩号应小于后一桩号!</source>
        <translation>The station must be less than the one after.</translation>
    </message>
    <message>
        <source>当前桩号应大于前一桩号，并小于后一桩号!</source>
        <translation>The station must be greater than the one before and less than the one after.</translation>
    </message>
    <message>
        <source>桩号</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>断面面积</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>平均面积</source>
        <translation>Mean area</translation>
    </message>
    <message>
        <source>间距</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>体积</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>gbk</name>
    <message>
        <source>此系统的 Qt 没有 GBK（代码页 936）转换器，无法读写横断面文件。</source>
        <translation>This system&apos;s Qt has no GBK (code page 936) converter: section files cannot be read or written.</translation>
    </message>
</context>
<context>
    <name>numbers</name>
    <message>
        <source>请键入一个数。</source>
        <translation>Please enter a number.</translation>
    </message>
</context>
<context>
    <name>strings</name>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>确实要删除表格中全部数据吗?</source>
        <translation>Delete all the data in the table?</translation>
    </message>
    <message>
        <source>坐标点数量最多50个点!</source>
        <translation>A section holds at most 50 points.</translation>
    </message>
    <message>
        <source>导入坐标点</source>
        <translation>Import Points</translation>
    </message>
    <message>
        <source>绘制断面</source>
        <translation>Draw Section</translation>
    </message>
    <message>
        <source>无法生成导出文件。</source>
        <translation>Cannot make the export file.</translation>
    </message>
    <message>
        <source>内存不足。</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>未知的选项 %1。</source>
        <translation>Unknown option %1.</translation>
    </message>
    <message>
        <source>%1 只能给一次。</source>
        <translation>%1 can be given only once.</translation>
    </message>
    <message>
        <source>%1 不能为空。</source>
        <translation>%1 cannot be empty.</translation>
    </message>
    <message>
        <source>缩略图大小须在 %1 到 %2 之间。</source>
        <translation>The thumbnail size must be between %1 and %2.</translation>
    </message>
</context>
</TS>
