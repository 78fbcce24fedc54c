// The delivery papers of the ticked invoices both managers print: the
// delivery receipt (two copies of every chunk of item lines, the totals and
// the payment receipt, the traceability of the orders' batches) and the
// list of invoice stubs.
#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "fiscal/U_eDoc_Impressao_Comprovantes.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Listagem.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/cxControls.h"

using vcl::Make;

namespace {

rpt::TppBDEPipeline* PipelineComprovante(rtl::TComponent* dono, const std::string& nome, db::TQuery* q) {
    auto* ds = Make<db::TDataSource>(dono, "DS_" + nome).Get();
    ds->SetDataSet(q);
    auto* p = Make<rpt::TppBDEPipeline>(dono, "ppBDE" + nome).Get();
    p->SetDataSource(ds);
    return p;
}

// A text of the given pipeline's field.
rpt::TppDBText* CampoDe(rtl::TComponent* dono, rpt::TBand* banda, rpt::TPipeline* pipe, double x, double y,
                        double w, const char* campo, const char* formato = "", int tamanho = 8) {
    auto* c = rpt::NovoCampo(dono, banda, x, y, w, campo, formato, tamanho);
    c->Data.DataPipeline = pipe;
    return c;
}

std::string Coluna(const std::string& texto, int largura, bool direita = false) {
    std::string t = rtl::Copy(texto, 1, largura);
    const int falta = largura - rtl::Length(t);
    if (falta <= 0) return t;
    return direita ? std::string(size_t(falta), ' ') + t : t + std::string(size_t(falta), ' ');
}

// The item block of a receipt copy: 1.8954 in, 13 lines.
constexpr double kAlturaBlocoComprovante = 1.8954 * 96;

void AvisoComprovante(const char* texto) { vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}); }

}  // namespace

void TF_eDoc_Base::CriaComprovantes() {
    // One row per chunk of `linhas` item lines of each ticked invoice; the
    // chunk count of an invoice is counted with 13 lines a chunk.
    Q_ComprovanteQuebra = ConsultaDaTela("Q_ComprovanteQuebra",
        {"SELECT Q.ID_NOTA_FISCAL, Q.QUEBRA, Q.QUEBRA_FINAL,",
         "       Q.QUEBRA * :linhas - (:linhas - 1) INICIO_SELECAO, Q.QUEBRA * :linhas FIM_SELECAO",
         "  FROM (SELECT DISTINCT I.ID_NOTA_FISCAL,",
         "               CEIL(ROW_NUMBER() OVER (PARTITION BY I.ID_NOTA_FISCAL ORDER BY I.ID_ITEM_NOTA) / :linhas) QUEBRA,",
         "               CEIL(COUNT(*) OVER (PARTITION BY I.ID_NOTA_FISCAL) / 13) QUEBRA_FINAL",
         "          FROM KORVA_NFE.ITEM_NOTA I",
         "          JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
         "         WHERE I.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)) Q",
         " ORDER BY Q.ID_NOTA_FISCAL, Q.QUEBRA"});
    // The invoice's lines: in unit KG the volumes are the exit row's quantity
    // and the weight the item's; otherwise the reverse. The exit row is the
    // product exit of an automatic invoice, the service item of a manual one.
    static const char* const linhasNota =
        "  FROM KORVA_NFE.ITEM_NOTA I\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  LEFT JOIN (SELECT ID_ITEM_NOTA, QUANTIDADE, PESO, 'A' ORIGEM FROM KORVA_VEN.ITEM_SAIDA_PRODUTO\n"
        "             UNION ALL\n"
        "             SELECT ID_ITEM_NOTA, QUANTIDADE, PESO, 'M' ORIGEM FROM KORVA_MAT.ITEM_NOTA_SERVICO) P\n"
        "         ON P.ID_ITEM_NOTA = I.ID_ITEM_NOTA AND P.ORIGEM = DECODE(S.ORIGEM, 'M', 'M', 'A')\n";
    Q_Comprovante = ConsultaDaTela("Q_Comprovante", {});
    Q_Comprovante->SQL().SetText(std::string(
        "SELECT X.* FROM (\n"
        "SELECT ROW_NUMBER() OVER (ORDER BY I.ID_ITEM_NOTA) LINHA, N.ID_NOTA_FISCAL,\n"
        "       N.NOME_DEST CLIENTE, KORVA.FORMATA_CNPJ(N.CNPJ_CPF_DEST) CLIENTE_CNPJ,\n"
        "       NVL(N.ESPECIE, 'NFE') || ' ' || N.NUMERO_DOCUMENTO DOCUMENTO, N.DATA_EMISSAO,\n"
        "       S.SEQUENCIAL_PEDIDO, CP.DESCRICAO PAGAMENTO, R.SEQUENCIAL_ROMANEIO ROMANEIO, RV.NOME REGIAO_VENDA,\n"
        "       NVL(R.PLACA_VEICULO, S.PLACA_VEICULO) PLACA, R.NOME_MOTORISTA MOTORISTA, PE.ORDEM_CARREGAMENTO,\n"
        "       I.CODIGO_PRODUTO, I.DESCRICAO PRODUTO, I.UNIDADE_MEDIDA,\n"
        "       DECODE(I.UNIDADE_MEDIDA, 'KG', NVL(P.QUANTIDADE, 1), I.QUANTIDADE) QUANTIDADE_VOLUMES,\n"
        "       DECODE(I.UNIDADE_MEDIDA, 'KG', I.QUANTIDADE, P.PESO) PESO,\n"
        "       I.VALOR_UNITARIO, NVL(I.VALOR_ICMS_ST, 0) VALOR_ICMS_ST,\n"
        "       ROUND(I.QUANTIDADE * I.VALOR_UNITARIO + NVL(I.VALOR_ICMS_ST, 0), 2) VALOR_TOTAL\n") +
        linhasNota +
        "  LEFT JOIN KORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PE.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN KORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = PE.SEQUENCIAL_REGIAO_VENDA\n"
        " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal) X\n"
        " WHERE X.LINHA BETWEEN :inicio AND :fim\n"
        " ORDER BY X.LINHA");
    Q_ComprovanteTitulos = ConsultaDaTela("Q_ComprovanteTitulos",
        {"SELECT T.NUMERO_TITULO, T.PARCELA, T.DATA_VENCIMENTO, T.VALOR",
         "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_MAT.NOTA_SAIDA S",
         " WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
         " ORDER BY T.DATA_VENCIMENTO, T.PARCELA"});
    Q_ComprovanteTotal = ConsultaDaTela("Q_ComprovanteTotal", {});
    // The amount's mask reaches the billions: a load over a million printed
    // as the mask's hashes; and keeps the units' zero, not "R$ ,50".
    Q_ComprovanteTotal->SQL().SetText(std::string(
        "SELECT T.*,\n"
        "       TRIM('Recebemos de ' || T.CLIENTE_NOME || ' (' || T.CLIENTE_CNPJ || ') a importância de ' || 'R$ ' ||\n"
        "            TRANSLATE(TRIM(TO_CHAR(ROUND(T.VALOR_TOTAL_GERAL, 2), '999,999,999,990.99')), ',.', '.,')) DADOS_RECIBO\n"
        "  FROM (SELECT COUNT(*) QUANTIDADE_ITENS,\n"
        "               SUM(DECODE(I.UNIDADE_MEDIDA, 'KG', NVL(P.QUANTIDADE, 1), I.QUANTIDADE)) QUANTIDADE_VOLUMES_GERAL,\n"
        "               SUM(DECODE(I.UNIDADE_MEDIDA, 'KG', I.QUANTIDADE, P.PESO)) PESO_GERAL,\n"
        "               SUM(ROUND(I.QUANTIDADE * I.VALOR_UNITARIO + NVL(I.VALOR_ICMS_ST, 0), 2)) VALOR_TOTAL_GERAL,\n"
        "               MAX(N.NOME_DEST) CLIENTE_NOME, MAX(KORVA.FORMATA_CNPJ(N.CNPJ_CPF_DEST)) CLIENTE_CNPJ,\n"
        "               MAX(NVL(N.ESPECIE, 'NFE') || ' ' || N.NUMERO_DOCUMENTO) DOCUMENTO, MAX(N.DATA_EMISSAO) DATA_EMISSAO,\n"
        "               MAX(S.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO\n") +
        linhasNota + "         WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal) T");
    // The slaughter records behind the batches of the orders' items, for
    // companies that print them on the receipt; the weight is the one loaded
    // in the item's batch, not the entry batch's. The order names its
    // customer by customer code; the entity is the customer's. Two quarters
    // of one animal in a batch name its record once. An order billed again
    // after a cancellation keeps its cancelled notes: the batch shows the
    // order's live note, the last one when every note was cancelled.
    Q_ComprovanteRastreabilidade = ConsultaDaTela("Q_ComprovanteRastreabilidade",
        {"SELECT RA.ID_ESPECIE, RA.SEQUENCIA_ABATE, LA.DATA DATA_ABATE, IP.QUANTIDADE,",
         "       IP.VALOR_UNITARIO, IL.PESO, PR.DESCRICAO PRODUTO_DESCRICAO,",
         "       ROUND(IL.PESO * IP.VALOR_UNITARIO, 2) VALOR_TOTAL,",
         "       KORVA.FORMATA_CNPJ(E.CPF_CNPJ) CLIENTE_CNPJ, E.CODIGO_ENTIDADE || ' - ' || E.NOME CLIENTE_DESCRICAO,",
         "       E.ENDERECO || ', ' || E.NUMERO CLIENTE_ENDERECO,",
         "       E.CIDADE || ' - ' || E.UF || ' - ' || 'CEP: ' || E.CEP CLIENTE_CIDADE, E.BAIRRO CLIENTE_BAIRRO,",
         "       CP.DESCRICAO CONDICAO_PAGAMENTO, P.SEQUENCIAL_PEDIDO, S.NOTA_SAIDA DOCUMENTO,",
         "       N.DATA_EMISSAO, P.CODIGO_EMPRESA",
         "  FROM KORVA_VEN.PEDIDO P",
         "  JOIN KORVA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
         "  JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "  JOIN KORVA_VEN.ITEM_PEDIDO_LOTE IL ON IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
         "  JOIN KORVA_PCP.LOTE_ENTRADA L ON L.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE",
         "  JOIN KORVA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA",
         "   AND Q.ID_QUARTEIO = (SELECT MIN(Q2.ID_QUARTEIO) FROM KORVA_PCP.QUARTEIO Q2",
         "                         WHERE Q2.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA AND Q2.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE)",
         "  JOIN KORVA_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE",
         "  LEFT JOIN KORVA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE",
         "  LEFT JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
         "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE",
         "  LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
         "  LEFT JOIN KORVA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA =",
         "            NVL((SELECT MAX(S2.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA S2",
         "                  WHERE S2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(S2.SITUACAO, 'G') <> 'C'),",
         "                (SELECT MAX(S3.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA S3",
         "                  WHERE S3.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO))",
         "  LEFT JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL",
         " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13)",
         "   AND NVL(PV.IMP_RASTREAB_COMPROV_ENTREGA, 0) = 1",
         " ORDER BY CLIENTE_DESCRICAO, RA.SEQUENCIA_ABATE"});

    auto* pipeQuebra = PipelineComprovante(this, "ComprovanteQuebra", Q_ComprovanteQuebra);
    auto* pipeLinhas = PipelineComprovante(this, "Comprovante", Q_Comprovante);
    auto* pipeTotal = PipelineComprovante(this, "ComprovanteTotal", Q_ComprovanteTotal);
    ppComprovante = relatorioA4("ppComprovante", pipeQuebra);
    const double largura = ppComprovante->Page.PrintableWidth();

    // The payment receipt at the foot of each page.
    ppFooterBand4 = new rpt::TppFooterBand(this, ppComprovante);
    ppFooterBand4->Height = 70;
    rpt::NovoRotulo(this, ppFooterBand4, 0, 0, largura, "RECIBO", 10)->Alignment = vcl::taCenter;
    auto* recibo = CampoDe(this, ppFooterBand4, pipeTotal, 0, 16, largura, "DADOS_RECIBO");
    recibo->WordWrap = true;
    recibo->Height = 24;
    rpt::NovoRotulo(this, ppFooterBand4, largura - 220, 52, 220, "Assinatura")->Alignment = vcl::taCenter;
    ppFooterBand4->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppFooterBand4BeforePrint);

    // A page per chunk: the chunk group breaks to a new page, under the
    // invoice's group.
    for (const char* quebra : {"ID_NOTA_FISCAL", "QUEBRA"}) {
        auto* grupo = new rpt::TppGroup(this);
        grupo->SetReport(ppComprovante);
        grupo->BreakName = quebra;
        grupo->NewPage = std::string(quebra) == "QUEBRA";
    }
    // Each copy: its header, a band per item line, the filler that makes the
    // item block 13 lines tall whatever the count, then the totals and the
    // titles. The first copy's header is the detail band; the rest print
    // after it in this order.
    ppDetailBand8 = new rpt::TppDetailBand(this, ppComprovante);
    auto novaParte = [&](double altura, rpt::TPipeline* dados) {
        auto* parte = new rpt::TBand(this, rpt::btSubDetail);
        parte->SetReport(ppComprovante);
        parte->Master = ppDetailBand8;
        parte->DataPipeline = dados;
        parte->Height = altura;
        return parte;
    };
    const double alturaCabecalho = 98, alturaVia = 350;
    struct ColunaItem {
        const char *titulo, *campo, *formato;
        double x, w;
        bool direita;
    };
    const ColunaItem colunasItem[] = {{"Lin", "LINHA", "", 0, 24, false},
                                      {"Produto", "PRODUTO", "", 26, 250, false},
                                      {"Un", "UNIDADE_MEDIDA", "", 280, 24, false},
                                      {"Volumes", "QUANTIDADE_VOLUMES", "#,0.###", 306, 60, true},
                                      {"Peso", "PESO", "#,0.000", 370, 70, true},
                                      {"Unitário", "VALOR_UNITARIO", "#,0.00##", 444, 70, true},
                                      {"Total", "VALOR_TOTAL", "#,0.00", 518, largura - 518, true}};
    for (int via = 0; via < 2; ++via) {
        TViaComprovante& v = viasComprovante[via];
        rpt::TBand* b = via == 0 ? ppDetailBand8 : novaParte(alturaCabecalho, nullptr);
        b->Height = alturaCabecalho;
        rpt::NovoRotulo(this, b, 0, 0, 300, "COMPROVANTE DE ENTREGA", 11);
        v.ppLabel387 = rpt::NovoRotulo(this, b, largura - 210, 0, 60, via == 0 ? "1a. Via" : "2a. Via");
        rpt::NovoRotulo(this, b, largura - 140, 0, 47, "Página:");
        v.ppLabel368 = rpt::NovoElemento<rpt::TppLabel>(this, b, largura - 92, 0, 30, 8);
        v.ppLabel368->Alignment = vcl::taRightJustify;
        rpt::NovoRotulo(this, b, largura - 56, 0, 20, "de");
        v.ppLabel415 = rpt::NovoElemento<rpt::TppLabel>(this, b, largura - 34, 0, 34, 8);
        double y = 18;
        for (const auto& [rotulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Cliente:", "CLIENTE"},
                 {"CNPJ/CPF:", "CLIENTE_CNPJ"},
                 {"Documento:", "DOCUMENTO"},
                 {"Pedido:", "SEQUENCIAL_PEDIDO"},
                 {"Pagamento:", "PAGAMENTO"},
                 {"Romaneio:", "ROMANEIO"}}) {
            rpt::NovoRotulo(this, b, 0, y, 90, rotulo);
            // The customer's row has nothing beside it: the name runs to the page's edge.
            CampoDe(this, b, pipeLinhas, 95, y, std::string_view(campo) == "CLIENTE" ? largura - 95 : 260, campo);
            y += 11;
        }
        for (const auto& [dy, rotulo, campo, formato] :
             std::initializer_list<std::tuple<double, const char*, const char*, const char*>>{
                 {11, "Emissão:", "DATA_EMISSAO", "dd/mm/yyyy"},
                 {22, "Região:", "REGIAO_VENDA", ""},
                 {33, "Ordem Carreg.:", "ORDEM_CARREGAMENTO", ""},
                 {44, "Motorista:", "MOTORISTA", ""},
                 {55, "Placa:", "PLACA", ""}}) {
            // Wide enough for its longest caption, "Ordem Carreg.:", in bold.
            rpt::NovoRotulo(this, b, 300, 18 + dy, 100, rotulo);
            CampoDe(this, b, pipeLinhas, 405, 18 + dy, largura - 405, campo, formato);
        }
        y += 4;
        v.ppDetailBand10 = novaParte(kAlturaBlocoComprovante / 13, pipeLinhas);
        for (const ColunaItem& c : colunasItem) {
            auto* titulo = rpt::NovoElemento<rpt::TppLabel>(this, b, c.x, y, c.w, 7, true);
            titulo->SetCaption(c.titulo);
            auto* campo = CampoDe(this, v.ppDetailBand10, pipeLinhas, c.x, 1, c.w, c.campo, c.formato, 7);
            // Within the line: the band keeps its height, the filler's arithmetic holds.
            campo->Height = v.ppDetailBand10->Height - 2;
            if (c.direita) titulo->Alignment = campo->Alignment = vcl::taRightJustify;
            // A long description prints smaller rather than cut, as the amounts do.
            if (!c.direita) campo->ShrinkToHeight = rpt::TTextElement::kMenorAlturaDireita;
        }
        v.ppDetailBand10->AfterPrint = rtl::Bind(this, &TF_eDoc_Base::ppDetailBand10AfterPrint);
        v.ppGroupFooterBand4 = novaParte(kAlturaBlocoComprovante, nullptr);
        rpt::TBand* fim = novaParte(alturaVia - alturaCabecalho - kAlturaBlocoComprovante, nullptr);
        y = 4;
        v.ppLabel366 = rpt::NovoRotulo(this, fim, 0, y, largura, "Continua na próxima página ...");
        auto* itensRotulo = rpt::NovoRotulo(this, fim, 0, y, 40, "Itens");
        v.totais = {itensRotulo,
                    CampoDe(this, fim, pipeTotal, 42, y, 40, "QUANTIDADE_ITENS"),
                    rpt::NovoRotulo(this, fim, 90, y, 55, "Volumes"),
                    CampoDe(this, fim, pipeTotal, 148, y, 60, "QUANTIDADE_VOLUMES_GERAL", "#,0.###"),
                    rpt::NovoRotulo(this, fim, 215, y, 35, "Peso"),
                    CampoDe(this, fim, pipeTotal, 252, y, 70, "PESO_GERAL", "#,0.000"),
                    rpt::NovoRotulo(this, fim, 330, y, 70, "Valor Total"),
                    CampoDe(this, fim, pipeTotal, 402, y, largura - 402, "VALOR_TOTAL_GERAL", "#,0.00")};
        y += 14;
        rpt::NovoRotulo(this, fim, 0, y, 90, "Títulos:");
        v.titulos = rpt::NovoElemento<rpt::TppMemo>(this, fim, 95, y, largura - 95, 7);
        // Every receipt is the same height: the titles share the box in columns.
        v.titulos->Stretch = false;
        v.titulos->Columns = true;
        v.titulos->Height = 30;
        auto* linha = new rpt::TppLine(this);
        linha->SetBand(fim);
        linha->Top = fim->Height - 6;
        linha->Width = largura;
        linha->Height = 1;
    }
    ppDetailBand8->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppDetailBand8BeforePrint);

    // The traceability of the orders' batches, on a page of its own.
    ppSummaryBand5 = new rpt::TppSummaryBand(this, ppComprovante);
    ppSummaryBand5->Height = 600;
    ppImage1SbrCompRast = new rpt::TppImage(this);
    ppImage1SbrCompRast->SetBand(ppSummaryBand5);
    ppImage1SbrCompRast->Width = 80;
    ppImage1SbrCompRast->Height = 40;
    ppImage1SbrCompRast->Stretch = true;
    rpt::NovoRotulo(this, ppSummaryBand5, 90, 12, largura - 90, "Comprovante de entrega de mercadorias", 11);
    ppMemoRastreabilidade = rpt::NovoElemento<rpt::TppMemo>(this, ppSummaryBand5, 0, 48, largura, 7);
    ppMemoRastreabilidade->Font.Name = "Courier New";
    ppSummaryBand5->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppSummaryBand5BeforePrint);
    ppSummaryBand5->AfterPrint = rtl::Bind(this, &TF_eDoc_Base::ppSummaryBand5AfterPrint);

    // The stub list; the order's representative and collection kind.
    Q_Canhotos = ConsultaDaTela("Q_Canhotos",
        {"SELECT KORVA.FORMATA_CNPJ(N.CNPJ_CPF_DEST) CNPJ_CLIENTE, N.NOME_DEST, N.NUMERO_DOCUMENTO,",
         "       N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL, NVL(R.PLACA_VEICULO, S.PLACA_VEICULO) PLACA,",
         "       S.SEQUENCIAL_ROMANEIO, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO,",
         "       N.CHAVE_ACESSO, E.RAZAO_SOCIAL EMPRESA, S.SEQUENCIAL_PEDIDO, RP.NOME REPRESENTANTE,",
         "       EC.DESCRICAO ESPECIE_COBRANCA,",
         "       'SÉRIE : ' || N.SERIE DESC_SERIE, 'No. ' || N.NUMERO_DOCUMENTO DESC_NUMERO, USER USUARIO",
         "  FROM KORVA_NFE.NOTA_FISCAL N",
         "  JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
         "  LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO",
         "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
         "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
         "  LEFT JOIN KORVA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
         "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
         " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13)",
         " ORDER BY S.SEQUENCIAL_ROMANEIO, N.DATA_EMISSAO, N.NUMERO_DOCUMENTO"});
    Q_Canhotos->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_CanhotosAfterOpen);
    ppCanhotos = relatorioA4("ppCanhotos", PipelineComprovante(this, "Canhotos", Q_Canhotos));
    auto* titulo = new rpt::TppHeaderBand(this, ppCanhotos);
    titulo->Height = 24;
    rpt::NovoRotulo(this, titulo, 0, 0, largura, "Relação de Canhotos", 11);
    auto* canhoto = new rpt::TppDetailBand(this, ppCanhotos);
    canhoto->Height = 84;
    canhoto->FrameBottom = true;
    rpt::NovoCampo(this, canhoto, 0, 2, 300, "EMPRESA");
    rpt::NovoCampo(this, canhoto, 0, 14, 120, "CNPJ_CLIENTE");
    rpt::NovoCampo(this, canhoto, 125, 14, largura - 130 - 130, "NOME_DEST");
    rpt::NovoCampo(this, canhoto, largura - 130, 2, 130, "DESC_NUMERO", "", 9)->Font.Style = {vcl::fsBold};
    rpt::NovoCampo(this, canhoto, largura - 130, 14, 130, "DESC_SERIE");
    rpt::NovoCampo(this, canhoto, 0, 26, 80, "DATA_EMISSAO", "dd/mm/yyyy");
    rpt::NovoCampo(this, canhoto, 85, 26, 90, "VALOR_TOTAL", "#,0.00");
    rpt::NovoCampo(this, canhoto, 180, 26, 80, "PLACA");
    rpt::NovoCampo(this, canhoto, 265, 26, 80, "SEQUENCIAL_ROMANEIO");
    rpt::NovoCampo(this, canhoto, 350, 26, largura - 350, "SITUACAO");
    // Each caption's box holds it whole in bold; its value starts past it.
    // The order's box holds a number of nine digits with room to spare, so
    // the representative's caption stands clear of it. The collection kind
    // runs up to the user's box, so a long kind ("BOLETO BRADESCO") prints
    // whole.
    for (const auto& [x, w, rotulo, larguraRotulo, campo] :
         std::initializer_list<std::tuple<double, double, const char*, double, const char*>>{
             {0, 125, "Pedido:", 60, "SEQUENCIAL_PEDIDO"},
             {132, 218, "Repres.:", 60, "REPRESENTANTE"},
             {355, largura - 135 - 355, "Cobrança:", 70, "ESPECIE_COBRANCA"}}) {
        rpt::NovoRotulo(this, canhoto, x, 38, larguraRotulo, rotulo);
        rpt::NovoCampo(this, canhoto, x + larguraRotulo + 2, 38, w - larguraRotulo - 2, campo);
    }
    rpt::NovoCampo(this, canhoto, largura - 130, 38, 130, "USUARIO")->Alignment = vcl::taRightJustify;
    // The NF-e key in Code 128, as the DANFE draws it, for the reader at delivery.
    auto* chave = new rpt::TBarcodeElement(this);
    chave->SetBand(canhoto);
    chave->Top = 50;
    chave->Width = 320;
    chave->Height = 30;
    chave->Data.DataField = "CHAVE_ACESSO";

    CriaDacteConferencia();
    btnComprovante->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnComprovanteClick);
    btnComprovantePy->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnComprovanteClick);
}

// ---- the choice -------------------------------------------------------------------------

void TF_eDoc_Base::btnComprovanteClick(rtl::TObject*) {
    try {
        db::TQuery* notas = selecionarNFe();
        if (notas->IsEmpty()) return AvisoComprovante("Nenhum Documento Selecionado para Impressão do Comprovante!");
        // A normal-emission invoice neither authorised nor cancelled has no
        // receipt, unless its order category issues papers without fiscal
        // validity; with any such invoice nothing is printed.
        std::string recusadas;
        for (notas->First(); !notas->Eof(); notas->Next()) {
            const std::string situacao = notas->FieldByName("SITUACAO").AsString();
            if (situacao != "A" && situacao != "C" && notas->FieldByName("FORMA_EMISSAO").AsInteger() == 1 &&
                geraDocumentoSemValidadeFiscal(notas->FieldByName("ID_NOTA_FISCAL").AsInteger()) == 0)
                recusadas += (recusadas.empty() ? "" : ", ") + notas->FieldByName("NUMERO_DOCUMENTO").AsString();
        }
        if (!recusadas.empty()) {
            vcl::MessageDlg("Os Documentos " + recusadas +
                                " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!",
                            vcl::mtWarning, {vcl::mbOK});
            return;
        }
        U_KORVA::LimpaClausulaIn(13);
        vcl::CreateForm<TF_eDoc_Impressao_Comprovantes>(this, F_eDoc_Impressao_Comprovantes);
        struct Libera {
            ~Libera() {
                if (F_eDoc_Impressao_Comprovantes) F_eDoc_Impressao_Comprovantes->Release();
            }
        } libera;
        if (F_eDoc_Impressao_Comprovantes->ShowModal() != vcl::mrOk) return;
        const bool visualiza = F_eDoc_Impressao_Comprovantes->Visualiza();
        if (F_eDoc_Impressao_Comprovantes->cbxComprovanteEntrega->Checked()) imprimeComprovante(13, visualiza);
        if (F_eDoc_Impressao_Comprovantes->cbxRelacaoCanhotos->Checked()) imprimeRelacaoCanhotos(visualiza);
    } catch (const std::exception&) {
        // The delivery papers never stop the clerk's work.
    }
}

// ---- the delivery receipt ----------------------------------------------------------------

void TF_eDoc_Base::imprimeComprovante(int linhas, bool Visualiza) {
    Q_ComprovanteQuebra->Close();
    Q_ComprovanteQuebra->ParamByName("linhas").SetAsInteger(linhas);
    Q_ComprovanteQuebra->Open();
    executarRelatorio(ppComprovante, !Visualiza);
}

void TF_eDoc_Base::ppDetailBand8BeforePrint(rtl::TObject* Sender) {
    const double nota = Q_ComprovanteQuebra->FieldByName("ID_NOTA_FISCAL").AsFloat();
    Q_Comprovante->Close();
    Q_Comprovante->ParamByName("id_nota_fiscal").SetAsFloat(nota);
    Q_Comprovante->ParamByName("inicio").SetAsInteger(Q_ComprovanteQuebra->FieldByName("INICIO_SELECAO").AsInteger());
    Q_Comprovante->ParamByName("fim").SetAsInteger(Q_ComprovanteQuebra->FieldByName("FIM_SELECAO").AsInteger());
    Q_Comprovante->Open();
    // Each note's page carries the payment receipt only where the plant prints it.
    ppFooterBand4->Visible = imprimeReciboPagamento();
    if (!Q_Comprovante->IsEmpty())
        U_KORVA::InsereClausulaIn(13, rtl::Variant(Q_Comprovante->FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    Q_ComprovanteTitulos->Close();
    Q_ComprovanteTitulos->ParamByName("ID_NOTA_FISCAL").SetAsFloat(nota);
    Q_ComprovanteTitulos->Open();
    ppTitleBand4BeforePrint(Sender);
    ppGroupFooterBand4BeforePrint(Sender);
    const bool ultima =
        Q_ComprovanteQuebra->FieldByName("QUEBRA").AsInteger() == Q_ComprovanteQuebra->FieldByName("QUEBRA_FINAL").AsInteger();
    // Both copies carry the same chunk; the copy labels stay "1a. Via" and
    // "2a. Via". Each item band printed takes its height off the filler.
    for (TViaComprovante& v : viasComprovante) {
        v.ppGroupFooterBand4->Height = kAlturaBlocoComprovante;
        v.titulos->Lines.Clear();
        for (Q_ComprovanteTitulos->First(); !Q_ComprovanteTitulos->Eof(); Q_ComprovanteTitulos->Next())
            v.titulos->Lines.Add(rtl::Trim(Q_ComprovanteTitulos->FieldByName("NUMERO_TITULO").AsString() + " Parcela " +
                                           Q_ComprovanteTitulos->FieldByName("PARCELA").AsString()) + "  Venc.: " +
                                 rtl::FormatDateTime("dd/mm/yyyy", Q_ComprovanteTitulos->FieldByName("DATA_VENCIMENTO").AsDateTime()) +
                                 "  R$ " + rtl::FormatFloat("#,0.00", Q_ComprovanteTitulos->FieldByName("VALOR").AsFloat()));
        v.ppLabel366->Visible = !ultima;
        for (rpt::TElement* e : v.totais) e->Visible = ultima;
    }
}

void TF_eDoc_Base::ppDetailBand10AfterPrint(rtl::TObject* Sender) {
    for (TViaComprovante& v : viasComprovante)
        if (v.ppDetailBand10 == Sender)
            // More lines than the block holds leave no filler, never a negative one.
            v.ppGroupFooterBand4->Height = std::max(0.0, v.ppGroupFooterBand4->Height - v.ppDetailBand10->Height);
}

void TF_eDoc_Base::ppTitleBand4BeforePrint(rtl::TObject*) {
    for (TViaComprovante& v : viasComprovante) {
        v.ppLabel368->SetCaption(Q_ComprovanteQuebra->FieldByName("QUEBRA").AsString());
        v.ppLabel415->SetCaption(Q_ComprovanteQuebra->FieldByName("QUEBRA_FINAL").AsString());
    }
}

void TF_eDoc_Base::ppGroupFooterBand4BeforePrint(rtl::TObject*) {
    Q_ComprovanteTotal->Close();
    Q_ComprovanteTotal->ParamByName("id_nota_fiscal").SetAsFloat(Q_ComprovanteQuebra->FieldByName("ID_NOTA_FISCAL").AsFloat());
    Q_ComprovanteTotal->Open();
}

void TF_eDoc_Base::ppSummaryBand5BeforePrint(rtl::TObject* Sender) {
    Q_ComprovanteRastreabilidade->Close();
    Q_ComprovanteRastreabilidade->Open();
    const bool rastreabilidade = !Q_ComprovanteRastreabilidade->IsEmpty();
    // The summary stands on a page of its own: it is as tall as a page body.
    ppSummaryBand5->Visible = rastreabilidade;
    ppGroupHeaderBand7BeforePrint(Sender);
    ppMemoRastreabilidade->Lines.Clear();
    std::string cliente;
    for (db::TQuery* q = Q_ComprovanteRastreabilidade; !q->Eof(); q->Next()) {
        auto campo = [&](const char* nome) { return q->FieldByName(nome).AsString(); };
        if (campo("CLIENTE_DESCRICAO") != cliente) {
            cliente = campo("CLIENTE_DESCRICAO");
            ppMemoRastreabilidade->Lines.Add(cliente + "  " + campo("CLIENTE_CNPJ"));
            ppMemoRastreabilidade->Lines.Add(campo("CLIENTE_ENDERECO") + "  " + campo("CLIENTE_BAIRRO") + "  " +
                                             campo("CLIENTE_CIDADE"));
        }
        ppMemoRastreabilidade->Lines.Add(
            Coluna(campo("ID_ESPECIE"), 4) + Coluna(campo("SEQUENCIA_ABATE"), 8) +
            // A slaughter record without its batch has no date: blank, not 30/12/1899.
            Coluna(q->FieldByName("DATA_ABATE").IsNull()
                       ? std::string()
                       : rtl::FormatDateTime("dd/mm/yyyy", q->FieldByName("DATA_ABATE").AsDateTime()),
                   11) +
            Coluna(campo("PRODUTO_DESCRICAO"), 30) + Coluna(rtl::FormatFloat("#,0.000", q->FieldByName("PESO").AsFloat()), 11, true) +
            Coluna(rtl::FormatFloat("#,0.00", q->FieldByName("VALOR_TOTAL").AsFloat()), 13, true) + "  Pedido " +
            campo("SEQUENCIAL_PEDIDO") + "  NF " + campo("DOCUMENTO"));
    }
    Q_ComprovanteRastreabilidade->First();
    // A hidden summary runs no AfterPrint: the footer rule is applied here.
    if (!rastreabilidade) ppSummaryBand5AfterPrint(Sender);
}

void TF_eDoc_Base::ppSummaryBand5AfterPrint(rtl::TObject*) {
    ppFooterBand4->Visible = Q_ComprovanteRastreabilidade->IsEmpty() && imprimeReciboPagamento();
}

// The plant's sales parameter: a null one prints no payment receipt.
bool TF_eDoc_Base::imprimeReciboPagamento() {
    if (!Q_ParametrosVendas->Active()) U_eDoc_Comum::ReabreParaEmpresa(*Q_ParametrosVendas, EmpresaAtiva());
    return !Q_ParametrosVendas->IsEmpty() &&
           Q_ParametrosVendas->FieldByName("IMPRIME_RECIBO_PGTO_ENTREGA").AsInteger() == 1;
}

// The traceability runs over as many pages as it needs; none of them
// carries the payment receipt.
void TF_eDoc_Base::ppFooterBand4BeforePrint(rtl::TObject*) {
    if (ppSummaryBand5->Count > 0) ppFooterBand4->Visible = false;
}

void TF_eDoc_Base::ppGroupHeaderBand7BeforePrint(rtl::TObject*) {
    foundation_detail::CarregaLogotipo(ppImage1SbrCompRast);
}

// ---- the stub list -----------------------------------------------------------------------

void TF_eDoc_Base::Q_CanhotosAfterOpen(db::TDataSet& DataSet) {
    if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField("VALOR_TOTAL"))) f->DisplayFormat = "#,0.00";
}

void TF_eDoc_Base::imprimeRelacaoCanhotos(bool Visualiza) {
    U_KORVA::LimpaClausulaIn(13);
    for (Q_NFeSelecionada->First(); !Q_NFeSelecionada->Eof(); Q_NFeSelecionada->Next())
        U_KORVA::InsereClausulaIn(13, rtl::Variant(Q_NFeSelecionada->FieldByName("ID_NOTA_FISCAL").AsFloat()));
    Q_Canhotos->Close();
    Q_Canhotos->Open();
    if (Q_Canhotos->IsEmpty()) return;
    executarRelatorio(ppCanhotos, !Visualiza);
}
