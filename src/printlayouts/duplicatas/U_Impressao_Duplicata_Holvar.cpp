#include "printlayouts/duplicatas/U_Impressao_Duplicata_Holvar.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/duplicatas/ImpressaoDuplicata.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace U_Impressao_Duplicata_Holvar {

namespace {

// The form's last line (36 lines of 80 columns).
constexpr int kUltimaLinha = 36;

const std::vector<std::string> kTitulos = {
    "select titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao,",
    "       decode(c.impressao_vencimento_fat, 'O', titulo.data_vencimento_original, titulo.data_vencimento) data_vencimento,",
    "       titulo.valor, titulo.desconto, titulo.data_desconto, ec.descricao descricao_especie_cobranca,",
    "       cli.razao_social, cli.endereco ||' '|| CLI.NUMERO ENDERECO, cli.cep, cli.cgc, cli.tipo_pessoa,",
    "       cli.inscricao_estadual,",
    "       cli.endereco_cobranca ||' '|| CLI.NUMERO_COBRANCA ||DECODE(cli.cep_cobranca, null, '', ' - CEP.'||cli.cep_cobranca)",
    "         ||DECODE(cli.cidade_cobranca, null, '', ' - '||cli.cidade_cobranca)",
    "         ||DECODE(cli.uf_cobranca, null, '', '-'||cli.uf_cobranca) praca_pagamento,",
    "       decode(cli.bairro_cobranca, NULL, DECODE(cli.bairro, NULL, ' - ', cli.bairro), cli.bairro_cobranca) bairro_cobranca,",
    "       cli.cidade descricao, cli.uf,",
    "       decode(rep.codigo_representante, null, '', rep.codigo_representante ||' - '|| rep.nome) representante,",
    "       titulo.abatimento, to_char(ns.data_saida, 'DD') nota_dia_saida",
    "  from KORVA_FIN.TITULO_RECEBER titulo, KORVA_FIN.CLIENTE cli, KORVA_FIN.REPRESENTANTE rep, KORVA_FIN.BANCO,",
    "       KORVA_FIN.ESPECIE_COBRANCA ec, KORVA.CONFIG_KORVA c, KORVA_MAT.NOTA_SAIDA ns,",
    "       KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER rt",
    " where cli.codigo_cliente = titulo.codigo_cliente",
    "   and rep.codigo_representante(+) = titulo.codigo_representante",
    "   and banco.codigo_banco(+) = titulo.codigo_banco",
    "   and ec.id_especie_cobranca = titulo.id_especie_cobranca",
    "   and rt.sequencial_titulo_receber(+) = titulo.sequencial_titulo_receber",
    "   and ns.sequencial_nota_saida(+) = rt.sequencial_nota_saida",
    "   and titulo.data_baixa is null",
    "   and titulo.sequencial_titulo_receber in ( select numero from korva.clausula_in where chave = 2 )",
    " order by titulo.sequencial_titulo_receber"};

const std::vector<std::string> kObservacoes = {"select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,",
                                               "t.observacao2, t.observacao3, t.observacao4",
                                               " From Korva_fin.titulo_receber_observacao t",
                                               " Where t.sequencial_titulo_receber =:sequencial_titulo_receber"};

const std::vector<std::string> kPropriedade = {
    "SELECT pr.INSCRICAO_PRODUTOR, pr.ENDERECO, pr.CIDADE, pr.CEP, pr.UF, tr.sequencial_titulo_receber",
    "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER tr, KORVA_FIN.VENDA_PDV v, KORVA_COOP.PROPRIEDADE_RURAL pr",
    " WHERE v.id_venda_pdv = tr.id_venda_pdv",
    "   AND pr.id_propriedade_rural = v.id_propriedade_rural",
    "   AND tr.sequencial_titulo_receber = :p_sequencial_titulo_receber"};

// "REF. ACORDO COMERCIAL" for a title whose instruction changes its rebate
// and whose order has an item with a contractual discount.
std::string MarcaAcordo(TF_Nota_Faturada& t, double titulo) {
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(
        &t, {" SELECT 1 ",
             "   FROM KORVA_FIN.INSTRUCAO_TITULO i, KORVA_FIN.INSTRUCAO_COBRANCA ic",
             "  WHERE i.codigo_instrucao_cobranca = ic.codigo_instrucao_cobranca",
             "AND ic.campo_modificacao = 'A' ",
             "AND EXISTS (SELECT 1 ",
             "              FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER r, KORVA_VEN.PEDIDO p, KORVA_VEN.ITEM_PEDIDO ip",
             "             WHERE r.sequencial_titulo_receber = i.sequencial_titulo_receber",
             "               AND p.sequencial_pedido = r.sequencial_pedido",
             "               AND ip.sequencial_pedido = p.sequencial_pedido",
             "AND ip.desconto_contratual > 0 )",
             "AND i.sequencial_titulo_receber = :sequencial_titulo_receber "}));
    q->ParamByName("sequencial_titulo_receber").SetAsFloat(titulo);
    q->Open();
    return q->IsEmpty() ? std::string() : std::string("REF. ACORDO COMERCIAL");
}

// The interest clause, asked once per run.
void CondicoesEspeciais(TF_Nota_Faturada& t) {
    if (t.VerificouCondEspeciais) return;
    const std::string taxa = vcl::InputBox("Condições Especiais", "", "5,00%");
    t.CondEspeciais = rtl::Trim(taxa).empty()
                          ? std::string()
                          : U_KORVA::SubstituiTexto("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES", "%S", taxa);
    t.VerificouCondEspeciais = true;
}

}  // namespace

void ImpressaoDuplicataHolvar(rtl::TComponent** Formulario) {
    using namespace ImpressaoDuplicata;
    FonteDuplicata d = Fonte(Formulario);
    TF_Nota_Faturada& t = SoNotaFaturada(d, "Holvar");
    CondicoesEspeciais(t);
    db::TQuery& q = *t.Q_Impressao_Duplicata;
    q.Close();
    q.SQL().Clear();
    for (const std::string& l : kTitulos) q.SQL().Add(l);
    q.Open();
    db::TQuery& obs = *t.Q_Titulo_Observacao;
    obs.Close();
    obs.SQL().Clear();
    for (const std::string& l : kObservacoes) obs.SQL().Add(l);
    std::unique_ptr<db::TQuery> prop(ImpressaoComum::NovaQuery(nullptr, kPropriedade));

    for (q.First(); !q.Eof(); q.Next()) {
        const double titulo = q.FieldByName("sequencial_titulo_receber").AsFloat();
        Extenso(d, q.FieldByName("valor").AsFloat(), 43, true);
        UmaPagina(
            t, false,
            [&](rdprint::TRDprint& rd) {
                const std::string acordo = MarcaAcordo(t, titulo);
                prop->Close();
                prop->ParamByName("p_sequencial_titulo_receber").SetAsFloat(titulo);
                prop->Open();
                // The property's column when the title has one, else the title's.
                const auto ou = [&](const char* dela, const char* dele) {
                    const std::string p = prop->IsEmpty() ? std::string() : prop->FieldByName(dela).AsString();
                    return !p.empty() ? p : q.FieldByName(dele).AsString();
                };
                const auto texto = [&](const char* c) { return q.FieldByName(c).AsString(); };
                const rdprint::TFonte c12{rdprint::comp12}, c17{rdprint::comp17};
                const rtl::TDateTime emissao = q.FieldByName("data_emissao").AsDateTime();
                Escreve(rd, 7, 56, DataPorExtenso(emissao));
                int ano = 0, mes = 0, dia = 0;
                rtl::DecodeDate(emissao, ano, mes, dia);
                Escreve(rd, 9, 7, rtl::AnsiUpperCase(U_Geral::MesExtenso(uint8_t(mes))));
                Escreve(rd, 9, 22, rtl::FormatDateTime("yyyy", emissao));
                Escreve(rd, 11, 29, texto("numero_titulo"), c17);
                Escreve(rd, 11, 38, "R$");
                Escreve(rd, 11, 41, U_Geral::AlinhaDireita(rtl::FormatFloat(",0.00", q.FieldByName("valor").AsFloat()), 10));
                Escreve(rd, 11, 53, texto("numero_titulo"), c17);
                Escreve(rd, 11, 62, Vencimento(q), c12);
                if (q.FieldByName("abatimento").AsFloat() > 0) {
                    Escreve(rd, 13, 36, "R$ " + texto("abatimento") + " " + acordo, c17);
                } else if (q.FieldByName("desconto").AsFloat() > 0) {
                    Escreve(rd, 13, 38, texto("desconto"));
                    Escreve(rd, 13, 60, texto("data_desconto"));
                }
                Escreve(rd, 14, 38, t.CondEspeciais, c17);
                Escreve(rd, 14, 40 + rtl::Length(t.CondEspeciais), " ");
                Escreve(rd, 15, 39, texto("razao_social"));
                Escreve(rd, 16, 39, ou("ENDERECO", "endereco"));
                Escreve(rd, 17, 39, ou("CIDADE", "descricao"));
                Escreve(rd, 17, 66, ou("CEP", "cep"), c17);
                Escreve(rd, 17, 77, ou("UF", "uf") + " ", c17);
                Escreve(rd, 18, 39, rtl::Copy(texto("praca_pagamento"), 1, 70), c17);
                Escreve(rd, 19, 39, rtl::Copy(texto("bairro_cobranca"), 1, 50), c17);
                Escreve(rd, 20, 39, Documento(texto("cgc"), texto("tipo_pessoa")), c17);
                Escreve(rd, 20, 66, ou("INSCRICAO_PRODUTOR", "inscricao_estadual"), c17);
                Escreve(rd, 22, 38, PalavraDobrada(t.texto1));
                Escreve(rd, 23, 38, PalavraDobrada(t.texto2));
                Escreve(rd, 24, 38, PalavraDobrada(t.texto3));
                if (!rtl::Trim(texto("nota_dia_saida")).empty()) Escreve(rd, 31, 29, texto("nota_dia_saida"));
                Escreve(rd, 32, 29, texto("descricao_especie_cobranca"));
                Escreve(rd, 33, 29, rtl::Copy("REPRESENTANTE.: " + texto("representante"), 1, 52));
                // The title's observation rows, one a line from line 13 to the
                // form's last; more go on from line 13 of a further page.
                obs.Close();
                obs.ParamByName("sequencial_titulo_receber").SetAsFloat(titulo);
                obs.Open();
                ImpressaoComum::Faixa faixa(rd, 13, kUltimaLinha);
                for (obs.First(); !obs.Eof(); obs.Next()) {
                    const int linha = faixa.Proxima();
                    Escreve(rd, linha, 2, obs.FieldByName("observacao1").AsString());
                    Escreve(rd, linha, 5, obs.FieldByName("observacao2").AsString());
                    Escreve(rd, linha, 13, obs.FieldByName("observacao3").AsString());
                    Escreve(rd, linha, 17,
                        U_Geral::AlinhaDireita(rtl::FormatFloat("0.00", obs.FieldByName("observacao4").AsFloat()), 10));
                }
            },
            [titulo] { MarcaImpressa(titulo); });
    }
}

}  // namespace U_Impressao_Duplicata_Holvar
