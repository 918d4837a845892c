#!/usr/bin/env python3
"""Writes the sample order-form templates Bon_commandes/bon_commande.docx (one form per panel)
and Bon_commandes/bon_commande_affaire.docx (one form for the study).

The templates are plain WordprocessingML built here: merge fields are complex fields
(MERGEFIELD Name) showing «Name»; a region X lies between the fields TableStart:X and
TableEnd:X. Run it again after changing the layout; the output is byte-for-byte reproducible.
"""
import os
import zipfile
from xml.sax.saxutils import escape

W_NS = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
FIXED_TIME = (2026, 1, 1, 0, 0, 0)

# Column widths of the material table, in twentieths of a point (the text area is 9638 wide).
COLUMNS = [
    ("TitreFabricant", "brand", 1300, "left"),
    ("TitreReference", "reference", 1500, "left"),
    ("TitreDesignation", "designation", 3338, "left"),
    ("TitreQuantite", "quantity", 900, "right"),
    ("TitrePrixTarif", "unitPrice", 1200, "right"),
    ("TitreTotalNet", "totalPrice", 1400, "right"),
]


def run(text, props=""):
    rpr = f"<w:rPr>{props}</w:rPr>" if props else ""
    return f'<w:r>{rpr}<w:t xml:space="preserve">{escape(text)}</w:t></w:r>'


def field(name, props=""):
    rpr = f"<w:rPr>{props}</w:rPr>" if props else ""
    return (f'<w:r>{rpr}<w:fldChar w:fldCharType="begin"/></w:r>'
            f'<w:r>{rpr}<w:instrText xml:space="preserve"> MERGEFIELD {name} \\* MERGEFORMAT </w:instrText></w:r>'
            f'<w:r>{rpr}<w:fldChar w:fldCharType="separate"/></w:r>'
            f'<w:r>{rpr}<w:t>\u00ab{escape(name)}\u00bb</w:t></w:r>'
            f'<w:r>{rpr}<w:fldChar w:fldCharType="end"/></w:r>')


def paragraph(content, style=None, align=None, spacing_after=None):
    ppr = ""
    if style:
        ppr += f'<w:pStyle w:val="{style}"/>'
    if spacing_after is not None:
        ppr += f'<w:spacing w:after="{spacing_after}"/>'
    if align:
        ppr += f'<w:jc w:val="{align}"/>'
    return f"<w:p>{'<w:pPr>' + ppr + '</w:pPr>' if ppr else ''}{content}</w:p>"


def cell(content, width, align, shaded=False):
    shading = '<w:shd w:val="clear" w:color="auto" w:fill="D9E2F3"/>' if shaded else ""
    return (f'<w:tc><w:tcPr><w:tcW w:w="{width}" w:type="dxa"/>{shading}</w:tcPr>'
            f'{paragraph(content, style="TableText", align=align)}</w:tc>')


def material_table():
    border = '<w:{0} w:val="single" w:sz="4" w:space="0" w:color="8EAADB"/>'
    borders = "".join(border.format(side) for side in ("top", "left", "bottom", "right", "insideH", "insideV"))
    grid = "".join(f'<w:gridCol w:w="{width}"/>' for _, _, width, _ in COLUMNS)
    head = "".join(cell(field(title, "<w:b/>"), width, align, shaded=True) for title, _, width, align in COLUMNS)
    cells = []
    for i, (_, column, width, align) in enumerate(COLUMNS):
        content = field(column)
        if i == 0:
            content = field("TableStart:Materiel") + content
        if i == len(COLUMNS) - 1:
            content += field("TableEnd:Materiel")
        cells.append(cell(content, width, align))
    return (f'<w:tbl><w:tblPr><w:tblW w:w="9638" w:type="dxa"/><w:tblBorders>{borders}</w:tblBorders>'
            f'<w:tblLayout w:type="fixed"/></w:tblPr><w:tblGrid>{grid}</w:tblGrid>'
            f'<w:tr><w:trPr><w:tblHeader/></w:trPr>{head}</w:tr><w:tr>{"".join(cells)}</w:tr></w:tbl>')


def brand_section(panel_form, first_marks):
    """The paragraphs of region "Marque", the start marks of the outer regions first."""
    title = first_marks + field("TableStart:Marque") + field("Titre")
    names = run("\u00c9tude : ") + field("NomEtude", "<w:b/>")
    if panel_form:
        names += run("   Tableau : ") + field("NomTableau", "<w:b/>")
    body = [
        paragraph(title, style="Title"),
        paragraph(names),
        paragraph(field("DateTarif", "<w:i/>"), style="Small"),
        paragraph(field("TitreListeMateriel"), style="Heading2"),
        material_table(),
        paragraph(field("NetAchatMaterielBrand") + run(" : ") + field("NetAchatMaterielBrandPrice", "<w:b/>"),
                  align="right"),
    ]
    if panel_form:
        body.append(paragraph(field("Warnings") + field("TableEnd:Marque"), style="Warning"))
    else:
        body[-1] = body[-1].replace("</w:p>", field("TableEnd:Marque") + "</w:p>")
    return body


def totals():
    return [
        paragraph(field("NetAchatMateriel") + run(" : ") + field("NetAchatMaterielPrice", "<w:b/>"), style="Total",
                  align="right"),
        paragraph(field("TotalMonteCable") + run(" : ") + field("TotalMonteCablePrice", "<w:b/>"), style="Total",
                  align="right"),
    ]


def panel_body():
    body = brand_section(True, field("TableStart:Tableau"))
    body += totals()
    body.append(paragraph(field("PageBreak") + field("TableEnd:Tableau")))
    return body


def study_body():
    body = brand_section(False, "")
    body += totals()
    body.append(paragraph(field("Warnings"), style="Warning"))
    return body


def document(body):
    section = ('<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>'
               '<w:pgMar w:top="1134" w:right="1134" w:bottom="1134" w:left="1134" w:header="567" w:footer="567" w:gutter="0"/>'
               '</w:sectPr>')
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<w:document xmlns:w="{W_NS}" xmlns:r="{R_NS}"><w:body>{"".join(body)}{section}</w:body></w:document>')


def style(style_id, name, run_props="", para_props=""):
    return (f'<w:style w:type="paragraph" w:styleId="{style_id}"><w:name w:val="{name}"/><w:basedOn w:val="Normal"/>'
            f'<w:pPr>{para_props}</w:pPr><w:rPr>{run_props}</w:rPr></w:style>')


STYLES = (
    f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:styles xmlns:w="{W_NS}">'
    '<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="DejaVu Sans" w:hAnsi="DejaVu Sans" w:cs="DejaVu Sans"/>'
    '<w:sz w:val="19"/><w:lang w:val="fr-FR"/></w:rPr></w:rPrDefault>'
    '<w:pPrDefault><w:pPr><w:spacing w:after="80"/></w:pPr></w:pPrDefault></w:docDefaults>'
    '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>'
    + style("Title", "Title", '<w:b/><w:color w:val="1F3864"/><w:sz w:val="36"/>',
            '<w:spacing w:after="120"/><w:pBdr><w:bottom w:val="single" w:sz="8" w:space="4" w:color="1F3864"/></w:pBdr>')
    + style("Heading2", "heading 2", '<w:b/><w:color w:val="2F5496"/><w:sz w:val="24"/>',
            '<w:keepNext/><w:spacing w:before="240" w:after="120"/>')
    + style("Small", "Small", '<w:color w:val="595959"/><w:sz w:val="16"/>')
    + style("TableText", "Table Text", '<w:sz w:val="17"/>', '<w:spacing w:after="0"/>')
    + style("Total", "Total", '<w:sz w:val="21"/>', '<w:spacing w:before="120"/>')
    + style("Warning", "Warning", '<w:color w:val="C00000"/>')
    + "</w:styles>"
)

CONTENT_TYPES = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/word/document.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
    '<Override PartName="/word/styles.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>'
    '</Types>'
)

PACKAGE_RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    f'<Relationship Id="rId1" Type="{R_NS}/officeDocument" Target="word/document.xml"/></Relationships>'
)

DOCUMENT_RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    f'<Relationship Id="rId1" Type="{R_NS}/styles" Target="styles.xml"/></Relationships>'
)


def write_docx(path, body):
    parts = [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", PACKAGE_RELS),
        ("word/document.xml", document(body)),
        ("word/_rels/document.xml.rels", DOCUMENT_RELS),
        ("word/styles.xml", STYLES),
    ]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in parts:
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, content.encode("utf-8"))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Bon_commandes")
    os.makedirs(folder, exist_ok=True)
    write_docx(os.path.join(folder, "bon_commande.docx"), panel_body())
    write_docx(os.path.join(folder, "bon_commande_affaire.docx"), study_body())


if __name__ == "__main__":
    main()
