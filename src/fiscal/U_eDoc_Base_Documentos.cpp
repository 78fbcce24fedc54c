// The managers' own reports: the conference copy of invoices that are not
// authorised (or cancelled ones with their band), the return voucher and the
// loading-list report the documents button previews, and the pallet
// voucher of an invoice.
#include <array>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Listagem.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/StringList.h"
#include "vcl/Builder.h"
#include "vcl/Graphics.h"

using vcl::Make;

namespace {

// A report over the query, A4 portrait with 10 mm margins.
rpt::TppReport* Relatorio(rtl::TComponent* dono, const char* nome, db::TQuery* q) {
    // The rows reach the report through a chain: query, data source, pipeline, report. The helper
    // names derive from nome, so "ValePallet" gives DS_ValePallet and ppDB_ValePallet, and two
    // reports of one form need different names. The query stays closed here; PreviewRelatorio
    // opens it.
    auto* ds = Make<db::TDataSource>(dono, std::string("DS_") + nome).Get();
    ds->SetDataSet(q);
    auto* pipe = Make<rpt::TppBDEPipeline>(dono, std::string("ppDB_") + nome).Get();
    pipe->SetDataSource(ds);
    auto* r = Make<rpt::TppReport>(dono, nome).Get();
    r->DataPipeline = pipe;
    r->Page.PaperWidth = rpt::MmToUnits(210);
    r->Page.PaperHeight = rpt::MmToUnits(297);
    r->Page.SetMargins(rpt::MmToUnits(10));
    return r;
}

// Label and field pairs, one per line of the band.
void Linhas(rtl::TComponent* dono, rpt::TBand* banda, double largura,
            std::initializer_list<std::pair<const char*, const char*>> linhas, double y = 0) {
    // Captions take the first 120 units and values start at 125, up to the band's full width. Each
    // pair moves y down by 12, so eight pairs from 0 end at 96; a band's Height, and whatever is
    // placed under the pairs, has to follow that count.
    for (const auto& [rotulo, campo] : linhas) {
        rpt::NovoElemento<rpt::TppLabel>(dono, banda, 0, y, 120, 9, true)->SetCaption(rotulo);
        rpt::NovoElemento<rpt::TppDBText>(dono, banda, 125, y, largura - 125, 9)->Data.DataField = campo;
        y += 12;
    }
}

// The company logo's picture at the header's top left, 80 by 40, the
// header at least its height.
rpt::TppImage* Logotipo(rtl::TComponent* dono, rpt::TBand* cabecalho) {
    // A header already tall enough keeps its height, as the conference's 60 does. The picture is
    // still empty here; the reports' BeforePrint handlers load it.
    if (cabecalho->Height < 48) cabecalho->Height = 48;
    auto* logo = new rpt::TppImage(dono);
    logo->SetBand(cabecalho);
    logo->Width = 80;
    logo->Height = 40;
    logo->Stretch = true;
    return logo;
}

// The conference copy shows its figures as the DANFE of the same note:
// money with two places, a unit price with up to the four the DANFE
// prints, a quantity with the three of a weight in kilograms and the
// fourth the note may keep, the recipient's CNPJ or CPF with its mask.
void FormataConferencia(db::TDataSet& d) {
    // A column that is absent or not numeric is passed over, which lets this one handler serve the
    // invoice, item and instalment queries although none of them has every name listed below.
    auto formato = [&](const char* campo, const char* mascara) {
        if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField(campo))) f->DisplayFormat = mascara;
    };
    for (const char* campo : {"VALOR_PRODUTOS", "VALOR_ICMS", "VALOR_TOTAL", "VDUP"}) formato(campo, "#,0.00");
    // The # places appear only when they hold a digit: with Brazilian separators 2.5 shows as 2,50
    // and 2.1234 as 2,1234.
    formato("VALOR_UNITARIO", "#,0.00##");
    formato("QUANTIDADE", "#,0.000#");
    // The mask goes on the display text, not on the stored value, so it reaches whatever reads
    // DisplayText or a data-bound control.
    if (db::TField* f = d.FindField("CNPJ_CPF_DEST"))
        f->OnGetText = [](db::TField& campo, std::string& texto, bool) {
            texto = campo.AsString();
            // Only a bare number is masked; anything else is shown as kept.
            if (texto.find_first_not_of("0123456789") != std::string::npos) return;
            // The length decides the mask: 14 digits are a CNPJ, 11 a CPF. Any other length, the
            // empty text included, leaves as it came.
            if (texto.size() == 14) U_KORVA::FormataCNPJ(texto);
            else if (texto.size() == 11) U_KORVA::FormataCPF(texto);
        };
}

}  // namespace

// Builds the layout both conferences share and hands back the parts their handlers need later. It
// binds no events: the caller must set BeforePrint on the group header and detail bands, or the
// two memos stay empty.
TF_eDoc_Base::TRelatorioConferencia TF_eDoc_Base::MontaRelatorioConferencia(const char* nome, const char* grupo,
                                                                           db::TQuery* q) {
    TRelatorioConferencia c;
    // The :: is needed because the class has a member called Relatorio, which hides the helper of
    // the same name.
    c.relatorio = ::Relatorio(this, nome, q);
    const double largura = c.relatorio->Page.PrintableWidth();
    auto* cabecalho = new rpt::TppHeaderBand(this, c.relatorio);
    cabecalho->Height = 60;
    c.logo = Logotipo(this, cabecalho);
    // The three title lines start at 0, 19 and 38 and end at 57, inside the header's 60. Starting
    // at 90 keeps them clear of the 80-wide logo.
    for (int i = 0; i < 3; ++i) {
        c.titulos[i] = rpt::NovoElemento<rpt::TppLabel>(this, cabecalho, 90, 19 * i, largura - 90, 14, true);
        c.titulos[i]->Height = 19;
    }
    auto* porNota = Make<rpt::TppGroup>(this, grupo).Get();
    porNota->SetReport(c.relatorio);
    // The break is on the invoice's id, not on its number, since the query sorts by a number that
    // different series or companies may share.
    porNota->BreakName = "ID_NOTA_FISCAL";
    porNota->DataPipeline = c.relatorio->DataPipeline;
    c.grupo = new rpt::TppGroupHeaderBand(this, c.relatorio);
    // The structure holds the band under a more general type; the downcast is valid because the
    // object was created as a group header on the line before.
    porNota->HeaderBand = static_cast<rpt::TppGroupHeaderBand*>(c.grupo);
    c.grupo->Height = 110;
    Linhas(this, c.grupo, largura,
           {{"Emitente:", "EMPRESA"}, {"Nota Fiscal:", "NUMERO_DOCUMENTO"}, {"Série:", "SERIE"},
            {"Situação:", "SITUACAO_NOTA"}, {"Destinatário:", "NOME_DEST"}, {"CNPJ/CPF:", "CNPJ_CPF_DEST"},
            {"Cidade:", "DEST_CIDADE"}, {"Valor Total:", "VALOR_TOTAL"}});
    // The eight pairs above end at 96, so the instalments start at 98. Another pair in the list
    // means moving this memo and raising the band's 110.
    c.faturas = rpt::NovoElemento<rpt::TppMemo>(this, c.grupo, 0, 98, largura, 8);
    c.detalhe = new rpt::TppDetailBand(this, c.relatorio);
    c.detalhe->Height = 60;
    c.itens = rpt::NovoElemento<rpt::TppMemo>(this, c.detalhe, 0, 0, largura, 8);
    return c;
}

// Creates the queries and reports and wires their events without opening anything, so it has to
// run before any preview. The conferences and the loading-list report take their selection from
// KORVA.CLAUSULA_IN, under keys 5 and 14; those rows must be in place when the query opens,
// otherwise it comes back empty and no preview appears.
void TF_eDoc_Base::CriaRelatorios() {
    Q_DanfeConferencia = ConsultaDaTela("Q_DanfeConferencia",
        {"SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO, N.DATA_EMISSAO,",
         "       N.NOME_DEST, N.CNPJ_CPF_DEST, N.MUNICIPIO_DEST || ' - ' || N.UF_DEST DEST_CIDADE,",
         "       N.NATUREZA_OPERACAO,",
         "       N.VALOR_PRODUTOS, N.VALOR_ICMS, N.VALOR_TOTAL, N.CHAVE_ACESSO, E.RAZAO_SOCIAL EMPRESA,",
         "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA",
         "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIS.EMPRESA E",
         " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5)",
         "   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
         " ORDER BY N.NUMERO_DOCUMENTO"});
    // Not linked to the invoice query: LinhasTexto sets the parameter for each invoice, and it
    // does so by the name id_nota_fiscal, which this query and the instalments' must both keep.
    Q_DanfeConferenciaItem = ConsultaDaTela("Q_DanfeConferenciaItem",
        {"SELECT I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO,",
         "       I.VALOR_TOTAL", "  FROM KORVA_NFE.ITEM_NOTA I", " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal",
         " ORDER BY I.ID_ITEM_NOTA"});
    // VDUP > 0 drops instalments of zero and also null ones. The alias DATA_VENCIMENTO is the name
    // FaturasConferencia asks for.
    Q_DanfeConferenciaFatura = ConsultaDaTela("Q_DanfeConferenciaFatura",
        {"SELECT F.NDUP, F.VDUP, F.DVENC DATA_VENCIMENTO",
         "  FROM KORVA_NFE.VW_FATURA2 F", " WHERE F.ID_NOTA_FISCAL = :id_nota_fiscal", "   AND F.VDUP > 0",
         " ORDER BY F.NDUP"});
    // AfterOpen fires on every opening, so the formats are applied again each time the item and
    // instalment queries are reopened for another invoice.
    for (db::TQuery* q : {Q_DanfeConferencia, Q_DanfeConferenciaItem, Q_DanfeConferenciaFatura})
        q->AfterOpen = FormataConferencia;
    const TRelatorioConferencia nfe = MontaRelatorioConferencia("Relatorio", "ppGroup2", Q_DanfeConferencia);
    Relatorio = nfe.relatorio;
    ppImage2 = nfe.logo;
    ppLabelTitulo1 = nfe.titulos[0];
    ppLabelTitulo2 = nfe.titulos[1];
    ppLabelTitulo3 = nfe.titulos[2];
    ppGroupHeaderBand2 = nfe.grupo;
    ppDetailBand2 = nfe.detalhe;
    ppMemoFaturas = nfe.faturas;
    ppMemoItens = nfe.itens;
    TitulosConferencia(false);
    // At print time the report's handler loads the logo, the group header's fills the instalments
    // and the detail's fills the items, the last two from the invoice the query then stands on.
    Relatorio->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::RelatorioBeforePrint);
    ppDetailBand2->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppDetailBand2BeforePrint);
    ppGroupHeaderBand2->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppGroupHeaderBand2BeforePrint);
    // The vouchers and the loading-list report below reuse this width, which holds because the
    // Relatorio helper gives them all the same page and margins.
    const double largura = Relatorio->Page.PrintableWidth();

    // The service invoices' conference, the same layout over their own query.
    Q_DanfeConferenciaNFSe = ConsultaDaTela("Q_DanfeConferenciaNFSe", {});
    // The text is copied once, here, so later changes to the first query's SQL do not reach this
    // one. Both select through key 5 of KORVA.CLAUSULA_IN.
    Q_DanfeConferenciaNFSe->SQL() = Q_DanfeConferencia->SQL();
    Q_DanfeConferenciaNFSe->AfterOpen = FormataConferencia;
    // Kept whole in a member, because the handlers of bands 9 and 19 and TitulosConferencia take
    // the memos and labels straight from it.
    conferenciaNFSe = MontaRelatorioConferencia("RelatorioNFSe", "ppGroup9", Q_DanfeConferenciaNFSe);
    RelatorioNFSe = conferenciaNFSe.relatorio;
    ppImage5 = conferenciaNFSe.logo;
    ppGroupHeaderBand9 = conferenciaNFSe.grupo;
    ppDetailBand19 = conferenciaNFSe.detalhe;
    RelatorioNFSe->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::RelatorioNFSeBeforePrint);
    ppGroupHeaderBand9->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppGroupHeaderBand9BeforePrint);
    ppDetailBand19->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppDetailBand19BeforePrint);

    // The return vouchers of the invoice not yet used.
    QVoucher = ConsultaDaTela("QVoucher",
        {"SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.VALOR_VOUCHER, B.OBSERVACAO, NE.NOTA_ENTRADA,",
         "       NF.NUMERO_DOCUMENTO, NF.NOME_DEST",
         "  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_MAT.NOTA_ENTRADA NE, KORVA_NFE.NOTA_FISCAL NF",
         " WHERE B.ID_NOTA_FISCAL = :ID_NOTAFISCAL AND B.OPCAO_DEVOLUCAO = 'C'",
         "   AND NVL(B.VOUCHER_UTILIZADO, 0) = 0",
         "   AND NE.SEQUENCIAL_NOTA_ENTRADA = B.SEQUENCIAL_NOTA_ENTRADA AND NF.ID_NOTA_FISCAL = B.ID_NOTA_FISCAL"});
    // The parameter of QVoucher is ID_NOTAFISCAL, spelled unlike the other queries'
    // id_nota_fiscal, and whoever opens it must use that name. A null VOUCHER_UTILIZADO counts as
    // not used, and each return that qualifies prints its own detail band.
    ppVoucher = ::Relatorio(this, "ppVoucher", QVoucher);
    ppImage7 = Logotipo(this, new rpt::TppHeaderBand(this, ppVoucher));
    auto* voucher = new rpt::TppDetailBand(this, ppVoucher);
    voucher->Height = 80;
    rpt::NovoElemento<rpt::TppLabel>(this, voucher, 0, 0, largura, 12, true)->SetCaption("VALE DEVOLUÇÃO");
    // Starting at 18 leaves room for the title; the four rows then begin at 18, 30, 42 and 54,
    // inside the band's 80.
    Linhas(this, voucher, largura,
           {{"Nota Fiscal:", "NUMERO_DOCUMENTO"}, {"Cliente:", "NOME_DEST"}, {"Nota de Entrada:", "NOTA_ENTRADA"},
            {"Valor:", "VALOR_VOUCHER"}},
           18);

    // The loading lists handed to the manager.
    Q_Relatorio = ConsultaDaTela("Q_Relatorio",
                           {"SELECT R.SEQUENCIAL_ROMANEIO, R.DATA, R.PLACA_VEICULO, R.NUMERO_LACRE,",
                            "       T.RAZAO_SOCIAL TRANSPORTADORA,",
                            "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA S",
                            "         WHERE S.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) NOTAS",
                            "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T",
                            " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)",
                            "   AND T.SEQUENCIAL_TRANSPORTADORA(+) = R.SEQUENCIAL_TRANSPORTADORA",
                            " ORDER BY R.SEQUENCIAL_ROMANEIO"});
    // The (+) keeps a loading list without a carrier, with that line blank, and the counting
    // subquery gives 0 for a list without invoices instead of dropping it.
    ppRelatorio = ::Relatorio(this, "ppRelatorio", Q_Relatorio);
    auto* cabecalhoCanhotos = new rpt::TppHeaderBand(this, ppRelatorio);
    cabecalhoCanhotos->Height = 48;
    ppImage3 = Logotipo(this, cabecalhoCanhotos);
    // A 14-point title needs 23 of height, its cedilla included.
    auto* tituloCanhotos = rpt::NovoElemento<rpt::TppLabel>(this, cabecalhoCanhotos, 90, 12, largura - 90, 14, true);
    tituloCanhotos->SetCaption("Relação de Canhotos");
    tituloCanhotos->Height = 23;
    ppRelatorio->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppRelatorioBeforePrint);
    auto* romaneio = new rpt::TppDetailBand(this, ppRelatorio);
    // Five pairs of 12 end at 60, so one more would need a taller band.
    romaneio->Height = 64;
    Linhas(this, romaneio, largura,
           {{"Romaneio:", "SEQUENCIAL_ROMANEIO"}, {"Transportadora:", "TRANSPORTADORA"}, {"Placa:", "PLACA_VEICULO"},
            {"Lacre:", "NUMERO_LACRE"}, {"Notas:", "NOTAS"}});

    // The pallets of the invoice's orders.
    Q_ValePallet = ConsultaDaTela("Q_ValePallet",
                            {"SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.NOME_DEST, N.DATA_EMISSAO,",
                             "       R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO, T.RAZAO_SOCIAL TRANSPORTADORA,",
                             "       P.NUMERO_PEDIDO, P.QUANTIDADE_PALLET, E.RAZAO_SOCIAL EMPRESA",
                             "  FROM KORVA_NFE.NOTA_FISCAL N",
                             "  JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
                             "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
                             "  LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO",
                             "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
                             "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
                             " WHERE N.ID_NOTA_FISCAL = :p_id_nota_fiscal",
                             "   AND NVL(P.QUANTIDADE_PALLET, 0) > 0",
                             " ORDER BY P.NUMERO_PEDIDO"});
    // One detail band prints per order row. The left joins keep orders that have no loading list
    // or carrier yet, while orders with null or zero pallets are filtered out, so an invoice
    // without pallets gives an empty query.
    ValePallet = ::Relatorio(this, "ValePallet", Q_ValePallet);
    auto* cabecalhoPallet = new rpt::TppHeaderBand(this, ValePallet);
    ppImage9 = Logotipo(this, cabecalhoPallet);
    auto* tituloPallet = rpt::NovoElemento<rpt::TppLabel>(this, cabecalhoPallet, 90, 0, largura - 90, 14, true);
    tituloPallet->SetCaption("VALE PALLET");
    tituloPallet->Height = 23;
    rpt::NovoElemento<rpt::TppDBText>(this, cabecalhoPallet, 90, 20, largura - 90, 9)->Data.DataField = "EMPRESA";
    auto* pallet = new rpt::TppDetailBand(this, ValePallet);
    // Exactly the seven pairs of 12 below; an eighth needs the height raised with it.
    pallet->Height = 84;
    Linhas(this, pallet, largura,
           {{"Nota Fiscal:", "NUMERO_DOCUMENTO"}, {"Destinatário:", "NOME_DEST"}, {"Pedido:", "NUMERO_PEDIDO"},
            {"Romaneio:", "SEQUENCIAL_ROMANEIO"}, {"Transportadora:", "TRANSPORTADORA"}, {"Placa:", "PLACA_VEICULO"},
            {"Quantidade de Pallets:", "QUANTIDADE_PALLET"}});
}

// An invoice without pallets shows nothing: PreviewRelatorio then returns false and the result is
// ignored here. The parameter goes in first because the preview reopens the query with whatever
// value it holds.
void TF_eDoc_Base::mostrarValePallet(double id_nota_fiscal) {
    try {
        Q_ValePallet->ParamByName("p_id_nota_fiscal").SetAsFloat(id_nota_fiscal);
        PreviewRelatorio(ValePallet, Q_ValePallet);
    } catch (const std::exception&) {
        // The voucher never stops the sending or the documents.
    }
}

// The captions stay as set until the next call, so they have to be chosen before each preview.
// With true the labels read "Documento", a blank and "Cancelado"; with false, "Documento para
// Conferência".
void TF_eDoc_Base::TitulosConferencia(bool cancelado) {
    // Both conferences, the NF-e's and the NFS-e's, carry the same stamp.
    const std::array<std::array<rpt::TppLabel*, 3>, 2> titulos{
        {{ppLabelTitulo1, ppLabelTitulo2, ppLabelTitulo3},
         {conferenciaNFSe.titulos[0], conferenciaNFSe.titulos[1], conferenciaNFSe.titulos[2]}}};
    for (const auto& t : titulos) {
        // CriaRelatorios calls this once before the service invoices' report is built, when that
        // set has no labels yet.
        if (!t[0]) continue;
        t[0]->SetCaption("Documento");
        t[1]->SetCaption(cancelado ? " " : "para");
        t[2]->SetCaption(cancelado ? "Cancelado" : "Conferência");
    }
}

void TF_eDoc_Base::RelatorioBeforePrint(rtl::TObject*) { foundation_detail::CarregaLogotipo(ppImage2); }

void TF_eDoc_Base::ppRelatorioBeforePrint(rtl::TObject*) { foundation_detail::CarregaLogotipo(ppImage3); }

namespace {

// The rows of a reopened query as text lines, one per row.
std::string LinhasTexto(db::TQuery& q, double id, std::initializer_list<const char*> campos) {
    // Closing first makes the new parameter take effect at Open. The query is left open at its
    // end, and an invoice without rows gives an empty text, which clears what the memo held for
    // the previous invoice.
    q.Close();
    q.ParamByName("id_nota_fiscal").SetAsFloat(id);
    q.Open();
    std::string texto;
    for (; !q.Eof(); q.Next()) {
        std::string linha;
        // DisplayText, unlike AsString, applies the formats FormataConferencia set, so a quantity
        // of 10 reads 10,000 with Brazilian separators. Values are parted by three blanks and a
        // column the query lacks is skipped.
        for (const char* c : campos)
            if (db::TField* f = q.FindField(c)) linha += (linha.empty() ? "" : "   ") + f->DisplayText();
        texto += linha + "\n";
    }
    return texto;
}

// The items, resp. the instalments, of the conference's current invoice.
void ItensConferencia(rpt::TppMemo& memo, db::TQuery& itens, db::TQuery& conferencia) {
    // During printing the conference query stands on the invoice being printed, so its current id
    // picks the rows.
    memo.Lines.SetText(LinhasTexto(itens, conferencia.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                                   {"CODIGO_PRODUTO", "DESCRICAO", "UNIDADE_MEDIDA", "QUANTIDADE", "VALOR_UNITARIO",
                                    "VALOR_TOTAL"}));
}

void FaturasConferencia(rpt::TppMemo& memo, db::TQuery& faturas, db::TQuery& conferencia) {
    memo.Lines.SetText(LinhasTexto(faturas, conferencia.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                                   {"NDUP", "DATA_VENCIMENTO", "VDUP"}));
}

}  // namespace

void TF_eDoc_Base::ppDetailBand2BeforePrint(rtl::TObject*) {
    ItensConferencia(*ppMemoItens, *Q_DanfeConferenciaItem, *Q_DanfeConferencia);
}

void TF_eDoc_Base::ppGroupHeaderBand2BeforePrint(rtl::TObject*) {
    FaturasConferencia(*ppMemoFaturas, *Q_DanfeConferenciaFatura, *Q_DanfeConferencia);
}

// Both conferences share the item and instalment queries. That works because the rows are copied
// into the memo's text at once and nothing is read from those queries afterwards.
void TF_eDoc_Base::ppGroupHeaderBand9BeforePrint(rtl::TObject*) {
    FaturasConferencia(*conferenciaNFSe.faturas, *Q_DanfeConferenciaFatura, *Q_DanfeConferenciaNFSe);
}

void TF_eDoc_Base::ppDetailBand19BeforePrint(rtl::TObject*) {
    ItensConferencia(*conferenciaNFSe.itens, *Q_DanfeConferenciaItem, *Q_DanfeConferenciaNFSe);
}

// Reopening picks up the current parameters and selection rows. The query must be the one the
// report was built on, as nothing here checks the pair. False means there were no rows and no
// preview was shown; database errors go on to the caller.
bool TF_eDoc_Base::PreviewRelatorio(rpt::TppReport* relatorio, db::TQuery* q) {
    q->Close();
    q->Open();
    if (q->IsEmpty()) return false;
    executarRelatorio(relatorio, false);
    return true;
}
