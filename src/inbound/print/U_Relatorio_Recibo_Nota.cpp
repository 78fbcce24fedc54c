#include "inbound/print/U_Relatorio_Recibo_Nota.h"

#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/print/Comum.h"
#include "rtl/Strings.h"

namespace ip = inbound_print;
using inbound_print::Rotulo;

TF_Relatorio_Recibo_Nota* F_Relatorio_Recibo_Nota = nullptr;

namespace {

rpt::TQRDBText* Campo(rtl::TComponent* r, rpt::TBand* b, double left, double top, double width, const char* campo,
                      const char* formato = "", vcl::TAlignment alinha = vcl::taLeftJustify) {
    auto* c = rpt::NovoElemento<rpt::TQRDBText>(r, b, left, top, width);
    c->Data.DataField = campo;
    c->Data.DisplayFormat = formato;
    c->Alignment = alinha;
    return c;
}

// Every USUARIO of the query, trimmed, each followed by "; ".
std::string Usuarios(db::TQuery& q) {
    std::string lista;
    if (!q.Active()) return lista;
    for (q.First(); !q.Eof(); q.Next()) lista += rtl::Trim(q.FieldByName("USUARIO").AsString()) + "; ";
    return lista;
}

}  // namespace

TF_Relatorio_Recibo_Nota::TF_Relatorio_Recibo_Nota(rtl::TComponent* AOwner) : TF_Relatorio_Default(AOwner) {
    SetName("F_Relatorio_Recibo_Nota");
    ClearOnFree(F_Relatorio_Recibo_Nota);
    Title = "Recibo Materiais";
    QRLabel1->SetCaption("Recibo Materiais");

    Q_Recibo = ip::Consulta(
        this, "Q_Recibo",
        {"SELECT Nota_Entrada.Nota_Entrada, Nota_Entrada.Codigo_Fornecedor, Fornecedor.Razao_Social,",
         "       Nota_Entrada.Data_Entrada, Item_Entrada.Codigo_Material, Material.Nome,",
         "       Item_Entrada.Unidade_Entrada, Item_Entrada.Quantidade_Und, Item_Entrada.Quantidade_Conferida",
         "  FROM KORVA_MAT.ITEM_ENTRADA Item_Entrada, KORVA_MAT.NOTA_ENTRADA Nota_Entrada,",
         "       KORVA_MAT.FORNECEDOR Fornecedor, KORVA_MAT.MATERIAL Material",
         " WHERE Nota_Entrada.Sequencial_Nota_Entrada = :sequencial_nota",
         "   AND Item_Entrada.Sequencial_Nota_Entrada = Nota_Entrada.Sequencial_Nota_Entrada",
         "   AND Fornecedor.Codigo_Fornecedor = Nota_Entrada.Codigo_Fornecedor",
         "   AND Material.Codigo_Material = Item_Entrada.Codigo_Material", " ORDER BY Material.Nome"});
    Q_Ordem_Compra = ip::Consulta(this, "Q_Ordem_Compra",
                                  {"SELECT Ano_Ordem_Compra, Numero_Ordem_Compra",
                                   "  FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                                   " WHERE Sequencial_Nota_Entrada = :sequencial_nota",
                                   " ORDER BY Ano_Ordem_Compra, Numero_Ordem_Compra"});
    Q_Autorizante = ip::Consulta(
        this, "Q_Autorizante",
        {"SELECT DISTINCT U.USERNAME USUARIO",
         "  FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OC, KORVA_MAT.USUARIO_ALCADA_ESPECIAL UA, ALL_USERS U",
         " WHERE OC.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota",
         "   AND KORVA_MAT.TIPO_ALCADA(OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA) = 'E'",
         "   AND UA.SEQUENCIAL_ALCADA_ESPECIAL = KORVA_MAT.SEQUENCIAL_ALCADA(OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA)",
         "   AND U.USER_ID = UA.USER_ID", "UNION",
         "SELECT DISTINCT U.USERNAME USUARIO",
         "  FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OC, KORVA_MAT.USUARIO_ALCADA UA, ALL_USERS U",
         " WHERE OC.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota",
         "   AND KORVA_MAT.TIPO_ALCADA(OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA) = 'N'",
         "   AND UA.SEQUENCIAL_ALCADA = KORVA_MAT.SEQUENCIAL_ALCADA(OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA)",
         "   AND U.USER_ID = UA.USER_ID", " ORDER BY 1"});
    Q_Executor = ip::Consulta(this, "Q_Executor",
                              {"SELECT DISTINCT IC.USUARIO", "  FROM KORVA_MAT.ITEM_COMPRA IC, KORVA_MAT.ORDEM_COMPRA_ENTREGUE OC",
                               " WHERE OC.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota",
                               "   AND IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA",
                               "   AND IC.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA", " ORDER BY IC.USUARIO"});
    SetDataSet(Q_Recibo);

    auto* h = QRBand1 = new rpt::TQRBand(this, this);
    h->SetName("QRBand1");
    h->SetBandType(rpt::btColumnHeader);
    h->Height = 150;
    Rotulo(this, h, 0, 4, 40, "Nota:");
    Campo(this, h, 44, 4, 90, "NOTA_ENTRADA");
    Rotulo(this, h, 150, 4, 80, "Fornecedor:");
    Campo(this, h, 232, 4, 50, "CODIGO_FORNECEDOR", "", vcl::taRightJustify);
    Rotulo(this, h, 286, 4, 8, "-", false);
    Campo(this, h, 298, 4, 250, "RAZAO_SOCIAL");
    Rotulo(this, h, 558, 4, 80, "Dt. Entrada:");
    Campo(this, h, 640, 4, 78, "DATA_ENTRADA");
    Rotulo(this, h, 0, 24, 40, "O.C.:");
    QRLabel9 = Rotulo(this, h, 44, 24, 674, "", false);
    Rotulo(this, h, 0, 44, 130, "Autorizante Compra:");
    QRLabel20 = Rotulo(this, h, 134, 44, 584, "", false);
    Rotulo(this, h, 0, 64, 130, "Executor Compra:");
    QRLabel21 = Rotulo(this, h, 134, 64, 584, "", false);
    Rotulo(this, h, 0, 84, 130, "Receptor Compra:");
    QRLabel22 = Rotulo(this, h, 134, 84, 584, "", false);
    Rotulo(this, h, 0, 108, 60, "Itens");
    Rotulo(this, h, 0, 130, 60, "Código");
    Rotulo(this, h, 64, 130, 360, "Material");
    Rotulo(this, h, 430, 130, 50, "Und.");
    Rotulo(this, h, 484, 130, 110, "Qtd. Nota")->Alignment = vcl::taRightJustify;
    Rotulo(this, h, 600, 130, 118, "Qtd. Conferida")->Alignment = vcl::taRightJustify;
    h->FrameBottom = true;
    h->BeforePrint = rtl::Bind(this, &TF_Relatorio_Recibo_Nota::QRBand1BeforePrint);

    auto* d = DetailBand1 = new rpt::TQRBand(this, this);
    d->SetName("DetailBand1");
    d->Height = 18;
    Campo(this, d, 0, 2, 60, "CODIGO_MATERIAL");
    Campo(this, d, 64, 2, 360, "NOME");
    Campo(this, d, 430, 2, 50, "UNIDADE_ENTRADA");
    Campo(this, d, 484, 2, 110, "QUANTIDADE_UND", "", vcl::taRightJustify);
    Campo(this, d, 600, 2, 118, "QUANTIDADE_CONFERIDA", "###,###,##0.00", vcl::taRightJustify);
}

// The lists start empty at every print of the band, so that a page break
// repeats them whole.
void TF_Relatorio_Recibo_Nota::QRBand1BeforePrint(rtl::TObject*) {
    std::string ordens;
    db::TQuery& oc = *Q_Ordem_Compra;
    if (oc.Active())
        for (oc.First(); !oc.Eof(); oc.Next())
            ordens += oc.FieldByName("NUMERO_ORDEM_COMPRA").AsString() + "/" + oc.FieldByName("ANO_ORDEM_COMPRA").AsString() + "; ";
    QRLabel9->SetCaption(ordens);
    QRLabel20->SetCaption(Usuarios(*Q_Autorizante));
    QRLabel21->SetCaption(Usuarios(*Q_Executor));
}

void TF_Relatorio_Recibo_Nota::AbreNota(double SequencialNota) {
    for (rpt::TQRLabel* l : {QRLabel9, QRLabel20, QRLabel21, QRLabel22}) l->SetCaption("");
    for (db::TQuery* q : {Q_Recibo, Q_Ordem_Compra, Q_Executor, Q_Autorizante}) {
        q->Close();
        q->ParamByName("sequencial_nota").SetAsFloat(SequencialNota);
        q->Open();
    }
}
