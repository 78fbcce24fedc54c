// The conference DACTE both managers preview for CT-e the tax service has
// not authorised yet: one page per CT-e with its parties, route, cargo,
// values and ICMS, its documents and its service components with the
// tariff per weight.
#include <algorithm>
#include <string>
#include <tuple>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/detail/Listagem.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

using vcl::Make;

// Has to run before previewDacteConferencia, which opens the query and runs the reports made here.
// The two reports share the queries and the pipeline, but each has its own entry in paginasDacte
// for the controls filled while printing.
void TF_eDoc_Base::CriaDacteConferencia() {
    // Insurance and cargo are joined on their lowest id so that each adds at most one row and a
    // CT-e is not printed twice: with cargo rows 7 and 9, only row 7 supplies the quantity. The
    // left joins keep a CT-e that has neither. The ids to print must already be in
    // KORVA.CLAUSULA_IN, under CHAVE 25 when `manual` is 1 and under 5 for other values.
    Q_DacteConferencia = ConsultaDaTela("Q_DacteConferencia",
        {"SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, C.MODELO, C.DATA_EMISSAO, C.CFOP,",
         "       C.NATUREZA_OPERACAO, C.CHAVE_ACESSO, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_CTE,",
         "       C.EMITENTE_RAZAO_SOCIAL, KORVA.FORMATA_CNPJ(C.EMITENTE_CNPJ) EMITENTE_CNPJ,",
         "       EE.INSCRICAO_ESTADUAL EMITENTE_IE, C.EMITENTE_MUNICIPIO || ' - ' || C.EMITENTE_UF EMITENTE_CIDADE,",
         "       C.MUNICIPIO_INICIO || ' - ' || C.UF_INICIO INICIO_PRESTACAO, C.MUNICIPIO_FIM || ' - ' || C.UF_FIM FIM_PRESTACAO,",
         "       C.REMETENTE_RAZAO_SOCIAL, KORVA.FORMATA_CNPJ(C.REMETENTE_CPF_CNPJ) REMETENTE_CNPJ,",
         "       C.REMETENTE_MUNICIPIO || ' - ' || C.REMETENTE_UF REMETENTE_CIDADE,",
         "       C.DESTINATARIO_RAZAO_SOCIAL, KORVA.FORMATA_CNPJ(C.DESTINATARIO_CPF_CNPJ) DESTINATARIO_CNPJ,",
         "       C.DESTINATARIO_MUNICIPIO || ' - ' || C.DESTINATARIO_UF DESTINATARIO_CIDADE,",
         "       DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_RAZAO_SOCIAL, 1, C.EXPEDIDOR_RAZAO_SOCIAL, 2,",
         "              C.RECEBEDOR_RAZAO_SOCIAL, 3, C.DESTINATARIO_RAZAO_SOCIAL, 4, C.TOMADOR_RAZAO_SOCIAL) TOMADOR_NOME,",
         "       C.PRODUTO_PREDOMINANTE, C.VALOR_TOTAL_CARGA, C.VALOR_PREST_SERVICO_TOTAL,",
         "       C.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_PRESTACAO_SERV_RECEBER, C.SITUACAO_TRIBUTARIA_ICMS,",
         "       C.BASE_ICMS ICMS_BASE_CALCULO, C.ALIQUOTA_ICMS ICMS_ALIQUOTA, C.REDUCAO_BASE_ICMS ICMS_ALIQUOTA_REDUCAO,",
         "       C.VALOR_ICMS ICMS_VALOR, C.CTESUB_DOC_VALOR CTESUB_VALOR_DOCUMENTO, C.RNTRC, C.OBSERVACOES_GERAIS,",
         "       S.NOME_SEGURADORA, S.NUMERO_APOLICE, S.NUMERO_AVERBACAO,",
         "       G.UNIDADE UNIDADE_CARGA, G.TIPO_MEDIDA, G.QUANTIDADE QUANTIDADE_CARGA",
         "  FROM KORVA_FIS.CTE C",
         "  LEFT JOIN KORVA_VEN.ENTIDADE EE ON EE.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE",
         "  LEFT JOIN KORVA_FIS.CTE_SEGURO S ON S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM KORVA_FIS.CTE_SEGURO S2",
         "                                                          WHERE S2.ID_CTE = C.ID_CTE)",
         "  LEFT JOIN KORVA_FIS.CTE_CARGA G ON G.ID_CTE_CARGA = (SELECT MIN(G2.ID_CTE_CARGA) FROM KORVA_FIS.CTE_CARGA G2",
         "                                                       WHERE G2.ID_CTE = C.ID_CTE)",
         " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = DECODE(:manual, 1, 25, 5))",
         " ORDER BY C.NUMERO_DOCUMENTO"});
    // Attached before the first opening, so that the number formats are in place when the report
    // reads the fields.
    Q_DacteConferencia->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_DacteConferenciaAfterOpen);
    // DECODE treats two NULLs as equal, which lets it test for a missing access key. DESC_DOC_NFE
    // is NULL without a key, and ppDetailBand6BeforePrint then builds the line from DESC_NF and
    // the pickup CNPJ, or the sender's CNPJ when there is no pickup one.
    Q_DocDacte = ConsultaDaTela("Q_DocDacte",
        {"SELECT DECODE(D.CHAVE_ACESSO, NULL, NULL,",
         "              'CHAVE: ' || D.CHAVE_ACESSO || ' NF ' || SUBSTR(D.CHAVE_ACESSO, 26, 9)) DESC_DOC_NFE,",
         "       DECODE(D.CHAVE_ACESSO, NULL, 'NF', 'NFe') TP_DOC,",
         "       KORVA.FORMATA_CNPJ(NVL(C.RETIRADA_CPF_CNPJ, C.REMETENTE_CPF_CNPJ)) RETIRADA_CNPJ,",
         "       D.SERIE || '/' || D.NUMERO_DOCUMENTO DESC_NF, D.CHAVE_ACESSO NFE_CHAVE_ACESSO",
         "  FROM KORVA_FIS.CTE_DOCUMENTO D JOIN KORVA_FIS.CTE C ON C.ID_CTE = D.ID_CTE",
         " WHERE D.ID_CTE = :ID_CTE",
         " ORDER BY D.ID_CTE_DOCUMENTO"});
    // The components, then the tariff: per cargo unit 01 (kg, taken in
    // tonnes) and 02 (t), the services' total over the quantity.
    Q_ServicoDacte = ConsultaDaTela("Q_ServicoDacte",
        {"SELECT M.NOME DESCRICAO, SC.VALOR, '01' UNIDADE, 0 TARIFA",
         "  FROM KORVA_FIS.CTE_SERVICO_COMPONENTE SC",
         "  JOIN KORVA_FIS.CTE_COMPONENTE_TRANSPORTE CT ON CT.ID_CTE_COMPONENTE_TRANSPORTE = SC.ID_CTE_COMPONENTE_TRANSPORTE",
         "  LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = CT.CODIGO_MATERIAL",
         " WHERE SC.ID_CTE = :ID_CTE",
         "UNION ALL",
         "SELECT 'TARIFA' DESCRICAO,",
         "       NVL(SUM(CASE WHEN NVL(G.QUANTIDADE, 0) = 0 THEN 0",
         "                    ELSE T.TOTAL / DECODE(G.UNIDADE, '01', G.QUANTIDADE / 1000, G.QUANTIDADE) END), 0) VALOR,",
         "       '01' UNIDADE, 0 TARIFA",
         "  FROM (SELECT UNIDADE, SUM(QUANTIDADE) QUANTIDADE FROM KORVA_FIS.CTE_CARGA",
         "         WHERE ID_CTE = :ID_CTE AND UNIDADE IN ('01', '02') GROUP BY UNIDADE) G,",
         "       (SELECT NVL(SUM(VALOR), 0) TOTAL FROM KORVA_FIS.CTE_SERVICO_COMPONENTE WHERE ID_CTE = :ID_CTE) T"});

    auto* ds = Make<db::TDataSource>(this, "DS_DacteConferencia").Get();
    ds->SetDataSet(Q_DacteConferencia);
    auto* pipe = Make<rpt::TppBDEPipeline>(this, "ppBDEDacteConferencia").Get();
    pipe->SetDataSource(ds);
    // Both arrays and paginasDacte go by the same index: 0 is DacteConferencia and 1 is ppRCT.
    // ppHeaderBand1BeforePrint relies on this order too, so a change here has to be made there.
    rpt::TppReport** relatorios[] = {&DacteConferencia, &ppRCT};
    const char* nomes[] = {"DacteConferencia", "ppRCT"};
    for (int r = 0; r < 2; ++r) {
        rpt::TppReport* rel = *relatorios[r] = relatorioA4(nomes[r], pipe);
        TPaginaDacte& pagina = paginasDacte[r];
        const double largura = rel->Page.PrintableWidth();
        auto* cabecalho = new rpt::TppHeaderBand(this, rel);
        cabecalho->Height = 50;
        pagina.ppImageDacte = new rpt::TppImage(this);
        pagina.ppImageDacte->SetBand(cabecalho);
        pagina.ppImageDacte->Width = 80;
        pagina.ppImageDacte->Height = 40;
        pagina.ppImageDacte->Stretch = true;
        rpt::NovoRotulo(this, cabecalho, 90, 0, 250, "DACTE", 12);
        rpt::NovoRotulo(this, cabecalho, 90, 16, 250, "Documento para Conferência", 10);
        rpt::NovoRotulo(this, cabecalho, largura - 100, 0, 50, "Página:");
        pagina.ppLabelPagina = rpt::NovoElemento<rpt::TppLabel>(this, cabecalho, largura - 48, 0, 48, 8);
        // One handler serves both headers and tells them apart by its Sender.
        cabecalho->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppHeaderBand1BeforePrint);
        // The count starts again with every generation of the pages: the
        // preview may generate them more than once.
        rel->BeforePrint = [this](rtl::TObject*) { contadorDacteConferencia() = 0; };
        // A CT-e a page.
        auto* detalhe = new rpt::TppDetailBand(this, rel);
        // The band takes all the height left under the header, so a second CT-e cannot fit on the
        // same page. With a page height of 800 and margins of 20, it would be 800 - 20 - 20 - 50 -
        // 1 = 709.
        detalhe->Height = rel->Page.Height() - rel->Page.MarginTop - rel->Page.MarginBottom - cabecalho->Height - 1;
        double y = 0;
        // Each entry is a label, a field of Q_DacteConferencia and a display format. The amounts
        // leave the format empty here, as Q_DacteConferenciaAfterOpen sets it on the fields
        // themselves.
        for (const auto& [rotulo, campo, formato] :
             std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"CT-e:", "NUMERO_DOCUMENTO", ""},
                 {"Série:", "SERIE", ""},
                 {"Emissão:", "DATA_EMISSAO", "dd/mm/yyyy hh:nn"},
                 {"Situação:", "SITUACAO_CTE", ""},
                 {"CFOP:", "CFOP", ""},
                 {"Natureza da Operação:", "NATUREZA_OPERACAO", ""},
                 {"Emitente:", "EMITENTE_RAZAO_SOCIAL", ""},
                 {"CNPJ Emitente:", "EMITENTE_CNPJ", ""},
                 {"Início da Prestação:", "INICIO_PRESTACAO", ""},
                 {"Fim da Prestação:", "FIM_PRESTACAO", ""},
                 {"Remetente:", "REMETENTE_RAZAO_SOCIAL", ""},
                 {"Destinatário:", "DESTINATARIO_RAZAO_SOCIAL", ""},
                 {"Tomador:", "TOMADOR_NOME", ""},
                 {"Produto Predominante:", "PRODUTO_PREDOMINANTE", ""},
                 {"Valor da Carga:", "VALOR_TOTAL_CARGA", ""},
                 {"Quantidade:", "QUANTIDADE_CARGA", "#,0.###"},
                 {"Seguradora / Apólice:", "NOME_SEGURADORA", ""},
                 {"Valor Total do Serviço:", "VALOR_PREST_SERVICO_TOTAL", ""},
                 {"Valor a Receber:", "VALOR_PRESTACAO_SERV_RECEBER", ""},
                 {"Base de Cálculo ICMS:", "ICMS_BASE_CALCULO", ""},
                 {"Alíquota ICMS:", "ICMS_ALIQUOTA", ""},
                 {"Redução Base:", "ICMS_ALIQUOTA_REDUCAO", ""},
                 {"Valor ICMS:", "ICMS_VALOR", ""},
                 {"RNTRC:", "RNTRC", ""},
                 {"Observações:", "OBSERVACOES_GERAIS", ""}}) {
            rpt::NovoRotulo(this, detalhe, 0, y, 150, rotulo);
            rpt::NovoCampo(this, detalhe, 155, y, largura - 155, campo, formato);
            // The 25 rows end at y = 275, and the blocks below are placed relative to that, so a
            // new row moves them all down by 11.
            y += 11;
        }
        rpt::NovoRotulo(this, detalhe, 0, y + 6, largura, "DOCUMENTOS ORIGINÁRIOS");
        pagina.documentos = rpt::NovoElemento<rpt::TppMemo>(this, detalhe, 0, y + 18, largura, 7);
        pagina.documentos->Font.Name = "Courier New";
        // A fixed height keeps the band to its one page, however many documents the CT-e has.
        pagina.documentos->Stretch = false;
        pagina.documentos->Height = 160;
        y += 184;
        rpt::NovoRotulo(this, detalhe, 0, y, largura, "COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO");
        pagina.servicos = rpt::NovoElemento<rpt::TppMemo>(this, detalhe, 0, y + 12, largura, 7);
        // The service names are padded with blanks, which lines up the amounts only in a
        // fixed-width font.
        pagina.servicos->Font.Name = "Courier New";
        pagina.servicos->Stretch = false;
        pagina.servicos->Height = 120;
        y += 138;
        rpt::NovoRotulo(this, detalhe, 0, y, largura, "VEÍCULOS");
        pagina.veiculos = rpt::NovoElemento<rpt::TppMemo>(this, detalhe, 0, y + 12, largura, 7);
        pagina.veiculos->Font.Name = "Courier New";
        pagina.veiculos->Stretch = false;
        // The last memo starts at 597 + 12 = 609 and ends at 659. This sum must stay within the
        // band's height when rows or blocks are added.
        pagina.veiculos->Height = 50;
        // `r` is captured by value because the handler runs during printing, long after the loop
        // has ended; a reference to it would dangle.
        detalhe->BeforePrint = [this, r](rtl::TObject*) { preencherDacteConferencia(paginasDacte[r]); };
    }
}

// Runs at each opening of the main query. A field that is absent or not numeric fails the cast and
// is skipped, so columns can be taken out of the SELECT without an error here.
void TF_eDoc_Base::Q_DacteConferenciaAfterOpen(db::TDataSet& DataSet) {
    for (const char* campo : {"ICMS_BASE_CALCULO", "ICMS_ALIQUOTA", "ICMS_ALIQUOTA_REDUCAO", "ICMS_VALOR",
                              "VALOR_TOTAL_CARGA", "CTESUB_VALOR_DOCUMENTO", "VALOR_PRESTACAO_SERV_RECEBER",
                              "VALOR_PREST_SERVICO_TOTAL"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(campo))) f->DisplayFormat = "#,0.00";
}

namespace {

// The detail queries are not linked to the main one. Closing first makes the new id take effect,
// since an open result keeps the rows of the previous CT-e.
void ReabreDoCTe(db::TQuery* q, double id_cte) {
    q->Close();
    q->ParamByName("ID_CTE").SetAsFloat(id_cte);
    q->Open();
}

}  // namespace

void TF_eDoc_Base::ppHeaderBand1BeforePrint(rtl::TObject* Sender) {
    // Only the page header of DacteConferencia selects entry 0; any other Sender falls to entry 1,
    // the one for ppRCT.
    TPaginaDacte& pagina = paginasDacte[Sender == DacteConferencia->FindBand(rpt::btPageHeader) ? 0 : 1];
    foundation_detail::CarregaLogotipo(pagina.ppImageDacte);
    const double id = Q_DacteConferencia->FieldByName("ID_CTE").AsFloat();
    ReabreDoCTe(Q_DocDacte, id);
    ReabreDoCTe(Q_ServicoDacte, id);
    // The counter is raised before it is printed, so after the reset in the report's BeforePrint
    // the first header shows 1.
    pagina.ppLabelPagina->SetCaption("1/" + std::to_string(++contadorDacteConferencia()));
}

// Formats the current row of Q_DocDacte and does not move the cursor; the loop in
// preencherDacteConferencia does that.
std::string TF_eDoc_Base::ppDetailBand6BeforePrint() {
    auto campo = [&](const char* nome) { return Q_DocDacte->FieldByName(nome).AsString(); };
    if (Q_DocDacte->FieldByName("NFE_CHAVE_ACESSO").IsNull())
        return campo("TP_DOC") + "  " + campo("DESC_NF") + "  " + campo("RETIRADA_CNPJ");
    return campo("TP_DOC") + "  " + campo("DESC_DOC_NFE");
}

// Fills the three memos of one report for the CT-e on which Q_DacteConferencia currently stands,
// so it depends on the report keeping that query on the row being printed.
void TF_eDoc_Base::preencherDacteConferencia(TPaginaDacte& pagina) {
    // The band can print before the page header of its CT-e's page: read the
    // CT-e's own documents and services here.
    const double id = Q_DacteConferencia->FieldByName("ID_CTE").AsFloat();
    ReabreDoCTe(Q_DocDacte, id);
    ReabreDoCTe(Q_ServicoDacte, id);
    // The same memo objects serve page after page; without clearing them, a page would also list
    // the documents of the CT-e before it.
    pagina.documentos->Lines.Clear();
    for (Q_DocDacte->First(); !Q_DocDacte->Eof(); Q_DocDacte->Next())
        pagina.documentos->Lines.Add(ppDetailBand6BeforePrint());
    pagina.servicos->Lines.Clear();
    // A TARIFA line appears even for a CT-e without cargo or components, because that half of the
    // query is an aggregate without GROUP BY and so always yields a row, with 0. For services of
    // 500 and 2000 kg it gives 500 / (2000 / 1000) = 250 per tonne.
    for (Q_ServicoDacte->First(); !Q_ServicoDacte->Eof(); Q_ServicoDacte->Next()) {
        std::string nome = rtl::Copy(Q_ServicoDacte->FieldByName("DESCRICAO").AsString(), 1, 40);
        // Pads the name to 42 characters: "FRETE" gets 37 blanks, and a name cut at 40 still gets
        // two before its amount. The max keeps a negative count from turning into a huge size_t.
        nome += std::string(size_t(std::max(0, 42 - rtl::Length(nome))), ' ');
        pagina.servicos->Lines.Add(nome + rtl::FormatFloat("#,0.00", Q_ServicoDacte->FieldByName("VALOR").AsFloat()));
    }
    // The CT-e's vehicles: kind, rolling type, plate, state and the owner's RNTRC.
    ppDetailBand4BeforePrint(nullptr);
    pagina.veiculos->Lines.Clear();
    // Prints one line per row, read after the call above so that the rows belong to this CT-e.
    for (Q_DacteTransportador->First(); !Q_DacteTransportador->Eof(); Q_DacteTransportador->Next()) {
        auto campo = [&](const char* nome) { return Q_DacteTransportador->FieldByName(nome).AsString(); };
        pagina.veiculos->Lines.Add(campo("TIPO_VEICULO") + "  " + campo("DESCRICAO_TIPO_RODADO") + "  " + campo("PLACA") +
                                   "  " + campo("UF") + "  " + campo("RNTRC"));
    }
}

// Returns false when the selection holds no CT-e, before the buttons are touched, so the caller
// can react to an empty preview. `manual` decides both which ids are read and which report is run.
bool TF_eDoc_Base::previewDacteConferencia(int manual) {
    // Closed first, so that the new parameter and the present contents of KORVA.CLAUSULA_IN are
    // read rather than the last preview's rows.
    Q_DacteConferencia->Close();
    Q_DacteConferencia->ParamByName("manual").SetAsInteger(manual);
    Q_DacteConferencia->Open();
    if (Q_DacteConferencia->IsEmpty()) return false;
    habilitaBotoes(false, false);
    // The destructor turns the buttons back on when the function leaves, also when the report
    // throws. The object needs its name: an unnamed temporary would be destroyed at once, before
    // the report runs.
    struct Reabilita {
        TF_eDoc_Base* tela;
        ~Reabilita() { tela->habilitaBotoes(true, false); }
    } reabilita{this};
    // The test on 1 matches the DECODE in the main query, so ids stored under CHAVE 25 go to ppRCT
    // and those under 5 to DacteConferencia.
    executarRelatorio(manual == 1 ? ppRCT : DacteConferencia, false);
    return true;
}
