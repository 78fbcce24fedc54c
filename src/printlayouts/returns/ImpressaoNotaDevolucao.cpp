#include "printlayouts/returns/ImpressaoNotaDevolucao.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "boundary/U_TelasHost.h"
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/SequenciaNota.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace ImpressaoNotaDevolucao {

using ImpressaoComum::NovaQuery;
using ImpressaoComum::Registro;

namespace {

// "SELECT" or "UPDATE" with the layout's change tag after it.
std::string Comando(const Layout& L, const std::string& palavra) {
    return L.Marca.empty() ? palavra : palavra + " " + L.Marca;
}

}  // namespace

std::vector<std::string> SQLCabecalho(const Layout& L, bool propriedade) {
    const OpcoesCabecalho& o = L.Cabecalho;
    const bool holvar = o.PropriedadeDaNota;
    const bool direto = holvar || o.ClienteDireto;  // neither configuration nor entity
    std::vector<std::string> s;
    s.push_back(Comando(L, "SELECT") + " DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE, ");
    s.push_back("       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO, ");
    s.push_back(o.ObservacaoDaNotaEntrada ? "       NOTA_ENTRADA.OBSERVACOES, " : "       DEVOLUCAO_CLIENTE.OBSERVACAO, ");
    if (o.TipoNota) s.push_back("       DEVOLUCAO_CLIENTE.TIPO_NOTA, ");
    if (o.HoraEntrada) s.push_back("       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA, ");
    s.push_back("       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, ");
    if (holvar) s.push_back("       NOTA_ENTRADA.USO_INTERNO, ");
    s.insert(s.end(), {"       NOTA_ENTRADA.NOTA_ENTRADA, ",
                       "       NOTA_ENTRADA.CODIGO_EMPRESA, ",
                       "       NOTA_ENTRADA.CODIGO_FORNECEDOR, ",
                       "       NOTA_ENTRADA.ESPECIE, ",
                       "       NOTA_ENTRADA.SERIE, ",
                       "       NOTA_ENTRADA.DATA_ENTRADA, ",
                       "       NOTA_ENTRADA.DATA_EMISSAO, ",
                       "       NOTA_ENTRADA.TOTAL_PRODUTOS, ",
                       "       NOTA_ENTRADA.VALOR_TOTAL, ",
                       "       NOTA_ENTRADA.DESCONTOS DESCONTO, ",
                       "       NOTA_ENTRADA.FRETE, ",
                       "       NOTA_ENTRADA.DESPESAS_ACESSORIAS, "});
    if (o.VolumesDosItens)
        s.insert(s.end(), {"       (SELECT SUM(DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE) ",
                           "          FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA ",
                           "         WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA ",
                           "           AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE) QUANTIDADE_VOLUMES, "});
    else if (o.VolumesDasNotas)
        s.insert(s.end(), {"       (SELECT SUM(NS.QUANTIDADE_VOLUMES) ",
                           "          FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ",
                           "         WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA ",
                           "           AND DCN.ID_DEVOLUCAO_CLIENTE = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE) QUANTIDADE_VOLUMES, "});
    else
        s.push_back("       0 QUANTIDADE_VOLUMES, ");
    s.insert(s.end(), {"       NOTA_ENTRADA.ESPECIE_VOLUMES, ",
                       "       NOTA_ENTRADA.SITUACAO, ",
                       "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE, ",
                       "       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO, ",
                       "       NOTA_ENTRADA.PESO_BRUTO, ",
                       "       NOTA_ENTRADA.PESO_LIQUIDO, ",
                       "       CLIENTE.CODIGO_CLIENTE, ",
                       "       CLIENTE.SEQUENCIAL_MODELO_ROTULO, ",
                       "       CLIENTE.SEQUENCIAL_REGIAO_VENDA, "});
    s.push_back(direto ? "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, "
                       : "       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME RAZAO_SOCIAL_CLIENTE, ");
    s.push_back("       CLIENTE.NOME_FANTAZIA, ");
    if (holvar) {
        s.insert(s.end(), {"       NVL(PROPRIEDADE_RURAL.ENDERECO, CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) ENDERECO_CLIENTE, ",
                           "       NVL(PROPRIEDADE_RURAL.BAIRRO, CLIENTE.BAIRRO) BAIRRO_CLIENTE, ",
                           "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL, CLIENTE.INSCRICAO_ESTADUAL)) INSCRICAO_ESTADUAL_CLIENTE, ",
                           "       NVL(PROPRIEDADE_RURAL.CIDADE, CLIENTE.CIDADE) CIDADE_CLIENTE, ",
                           "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CEP, CLIENTE.CEP)) CEP_CLIENTE, ",
                           "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.UF, CLIENTE.UF)) UF_CLIENTE, ",
                           "       NVL(PROPRIEDADE_RURAL.CNPJ, CLIENTE.CGC) CGC_CLIENTE, "});
    } else {
        // The property's values are bound, never written into the text.
        if (propriedade)
            s.insert(s.end(), {"       :ENDERECO_PROPRIEDADE ENDERECO_CLIENTE, ",
                               "       :BAIRRO_PROPRIEDADE BAIRRO_CLIENTE, ",
                               "       :INSCRICAO_PROPRIEDADE INSCRICAO_ESTADUAL_CLIENTE, ",
                               "       :CIDADE_PROPRIEDADE CIDADE_CLIENTE, ",
                               "       :CEP_PROPRIEDADE CEP_CLIENTE, ",
                               "       :UF_PROPRIEDADE UF_CLIENTE, "});
        else
            s.insert(s.end(), {"       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, ",
                               "       CLIENTE.BAIRRO BAIRRO_CLIENTE, ",
                               "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE, ",
                               "       CLIENTE.CIDADE CIDADE_CLIENTE, ",
                               "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, ",
                               "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE, "});
        if (o.ClienteDireto)
            s.push_back("       CLIENTE.CGC CGC_CLIENTE, ");
        else
            s.insert(s.end(), {"       (CASE WHEN CONFIG_KORVA.CALCULO_FATURAMENTO IN ('METODO_C') ",
                           "             THEN DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0.-/','0')) ",
                           "             ELSE DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) END) CGC_CLIENTE, "});
    }
    s.push_back("       CLIENTE.E_MAIL, ");
    s.push_back(holvar ? "       NVL(PROPRIEDADE_RURAL.TELEFONE, CLIENTE.FONE) FONE_CLIENTE, "
                       : "       CLIENTE.FONE FONE_CLIENTE, ");
    s.push_back("       CLIENTE.FAX FAX_CLIENTE, ");
    if (!o.ClienteDireto)
        s.insert(s.end(), {"       CLIENTE.CEP_COBRANCA, ",
                           "       CLIENTE.CIDADE_COBRANCA, ",
                           "       CLIENTE.CAIXA_POSTAL, ",
                           "       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA  ENDERECO_COBRANCA, ",
                           "       CLIENTE.BAIRRO_COBRANCA, ",
                           "       CLIENTE.UF_COBRANCA, ",
                           "       CLIENTE.E_MAIL_COBRANCA, ",
                           "       CLIENTE.FONE_COBRANCA, ",
                           "       CLIENTE.FAX_COBRANCA, ",
                           "       CLIENTE.CAIXA_POSTAL_COBRANCA, "});
    s.insert(s.end(), {"       CLIENTE.TIPO_PESSOA, ",
                       "       CLIENTE.CGC_MATRIZ, ",
                       "       CLIENTE.CODIGO_CONTA_CONTABIL, ",
                       "       CLIENTE.SUFRAMA, "});
    if (o.ValidadeSuframa) s.push_back("       CLIENTE.DATA_VALIDADE_SUFRAMA, ");
    s.insert(s.end(), {"       CLIENTE.LIMITE_CREDITO, ",
                       "       CLIENTE.ID_ENTIDADE, ",
                       "       CLIENTE.PONTO_REFERENCIA, ",
                       "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE, "});
    if (o.TipoPessoaTransportadora) s.push_back("       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP, ");
    s.insert(s.end(), {"       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA, ",
                       "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.UF UF_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, ",
                       "       TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.FAX FAX_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.PLACA_VEICULO, ",
                       "       KORVA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO, ",
                       "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO, ",
                       "       KORVA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS, ",
                       "       KORVA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS, ",
                       "       KORVA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS, "});
    if (o.Substituicao)
        s.insert(s.end(), {"       KORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI, ",
                           "       KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS_SUBSTITUICAO, ",
                           "       KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS_SUBSTITUICAO "});
    else
        s.push_back("       KORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI ");
    s.insert(s.end(), {"  FROM KORVA_MAT.NOTA_ENTRADA, ",
                       "       KORVA_FIN.CLIENTE, ",
                       "       KORVA_VEN.TRANSPORTADORA, ",
                       "       KORVA_FIN.TIPO_CLIENTE, ",
                       "       KORVA_VEN.DEVOLUCAO_CLIENTE, "});
    if (holvar)
        s.push_back("       KORVA_COOP.PROPRIEDADE_RURAL, ");
    else if (!direto)
        s.insert(s.end(), {"       KORVA.CONFIG_KORVA, ", "       KORVA_VEN.ENTIDADE, "});
    if (o.TipoPessoaTransportadora) s.push_back("       KORVA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA, ");
    s.insert(s.end(), {"       KORVA_MAT.NATUREZA_OPERACAO ",
                       " WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE",
                       "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA",
                       "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)",
                       "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA",
                       "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = KORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)"});
    if (holvar)
        s.push_back("   AND NOTA_ENTRADA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+)");
    else if (!direto)
        s.push_back(o.EntidadeInterna ? "   AND ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE"
                                      : "   AND CLIENTE.ID_ENTIDADE(+) = ENTIDADE.ID_ENTIDADE");
    if (o.TipoPessoaTransportadora)
        s.push_back("   AND TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+)");
    s.push_back("   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from korva.clausula_in where chave = 0)");
    if (holvar || o.OrdemDaNota) s.push_back(" ORDER BY NOTA_ENTRADA.NOTA_ENTRADA");
    return s;
}

namespace {

// A column of the item query: its expression in the item select and in the
// selects of rows without product (discounts, body observations), under
// its own name.
struct ColunaItem {
    std::string Item;
    std::string Desconto = "0";
    std::string Observacao = "";  // empty: as in the discount rows
};

std::string Lista(const std::vector<ColunaItem>& colunas, std::string ColunaItem::*parte) {
    std::string l;
    for (size_t i = 0; i < colunas.size(); ++i) {
        const ColunaItem& c = colunas[i];
        const std::string& e = (parte == &ColunaItem::Observacao && c.Observacao.empty()) ? c.Desconto : c.*parte;
        l += (i ? ", " : "") + e;
    }
    return l;
}

}  // namespace

std::vector<std::string> OrigemItens(const std::vector<std::string>& MaisTabelas,
                                     const std::vector<std::string>& MaisCondicoes, const std::string& ProdutoDoGrupo) {
    std::vector<std::string> tabelas = {"KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM", "KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA",
                                        "KORVA_VEN.ITEM_SAIDA_PRODUTO",     "KORVA_VEN.PRODUTO",
                                        "KORVA_FIN.CLIENTE",                "KORVA_VEN.ITEM_GRUPO_ICMS",
                                        "KORVA_VEN.GRUPO_ICMS",             "KORVA_MAT.ESTADO",
                                        "KORVA_MAT.NOTA_SAIDA"};
    tabelas.insert(tabelas.end(), MaisTabelas.begin(), MaisTabelas.end());
    std::vector<std::string> s;
    for (size_t i = 0; i < tabelas.size(); ++i)
        s.push_back((i ? "       " : "  FROM ") + tabelas[i] + (i + 1 < tabelas.size() ? ", " : " "));
    s.insert(s.end(), {" WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA ",
                       "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
                       "   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO = PRODUTO.SEQUENCIAL_PRODUTO ",
                       "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA ",
                       "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO ",
                       "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
                       "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE ",
                       "   AND ESTADO.UF = CLIENTE.UF ",
                       "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = " + ProdutoDoGrupo + ".SEQUENCIAL_GRUPO_ICMS ",
                       "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS ",
                       "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF ",
                       "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO "});
    s.insert(s.end(), MaisCondicoes.begin(), MaisCondicoes.end());
    return s;
}

std::vector<std::string> SQLItens(const Layout& L) {
    if (L.SQLItens) return L.SQLItens();
    const OpcoesItens& o = L.Itens;
    const std::string d = "DEVOLUCAO_CLIENTE_ITEM.";
    // The item's columns named one by one: this table's stand-in carries tax
    // columns of its own that would hide the ICMS group's of the same name.
    std::vector<ColunaItem> c;
    for (const char* n : {"ID_DEVOLUCAO_CLIENTE_ITEM", "ID_DEVOLUCAO_CLIENTE_NOTA", "SEQUENCIAL_PRODUTO", "QUANTIDADE",
                          "VALOR_UNITARIO", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_CONTA_CORRENTE", "PESO",
                          "SEQUENCIAL_CONTA_CORRENTE_CANC"})
        c.push_back({d + n + " " + n});
    // The returned item's own unit comes before the product's, so that the
    // column read by name is the item's.
    if (!o.Descontos) c.push_back({d + "CODIGO_UNIDADE_MEDIDA"});
    c.push_back({"DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', " + d + "PESO * " + d + "VALOR_UNITARIO, " + d +
                 "QUANTIDADE * " + d + "VALOR_UNITARIO) VALOR_TOTAL_PRODUTO"});
    c.push_back({"PRODUTO.CODIGO_PRODUTO", "NULL"});
    c.push_back({"PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO",
                 "DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ','CO', 'DESCONTO CONCEDIDO.......:  ')"
                 "||TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00'))||'%'",
                 "NULL"});
    c.push_back({"PRODUTO.CODIGO_UNIDADE_MEDIDA", "NULL"});
    if (o.Classificacao) {
        c.push_back({"PRODUTO.ALIQUOTA_IPI"});
        c.push_back({"CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO", "NULL"});
    } else {
        c.push_back({"PRODUTO.CLASSIFICACAO_FISCAL", "NULL"});
    }
    c.push_back({"ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA", "NULL"});
    c.push_back({"ITEM_GRUPO_ICMS.OBSERVACAO", "NULL", "OBSERVACAO"});
    c.push_back({"PRODUTO.EMBALAGEM", "NULL"});
    c.push_back({"ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO"});
    c.push_back({"ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS"});
    if (o.IPI) {
        c.push_back({"ITEM_SAIDA_PRODUTO.ALIQUOTA_IPI"});
        c.push_back({"ITEM_SAIDA_PRODUTO.VALOR_IPI"});
    }
    if (o.IPIDoProduto) {
        c.push_back({"ITEM_SAIDA_PRODUTO.VALOR_IPI"});
        c.push_back({"PRODUTO.ALIQUOTA_IPI"});
    }
    c.push_back({"NOTA_SAIDA.NOTA_SAIDA"});
    if (o.Descontos) c.push_back({"0 VALOR_DESCONTO", "NSD.VALOR", "0"});

    std::vector<std::string> s;
    const bool envolve = o.Descontos && o.ContaLinhas;
    // Wrapped, the tag goes on the inner select, the items' own.
    if (envolve) s.push_back("SELECT I.*,        COUNT(1) Over() QTD_ITENS   FROM(         ");
    s.push_back(Comando(L, "SELECT") + " " + Lista(c, &ColunaItem::Item) + " ");
    std::vector<std::string> mais, condicoes;
    if (o.Classificacao) {
        mais.push_back("KORVA_FIS.CLASSIFICACAO_FISCAL");
        condicoes.push_back("   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO.ID_CLASSIFICACAO_FISCAL ");
    }
    const std::vector<std::string> origem = OrigemItens(mais, condicoes);
    s.insert(s.end(), origem.begin(), origem.end());
    if (!o.Descontos) {
        s.push_back(o.Classificacao ? " ORDER BY PRODUTO.CODIGO_PRODUTO"
                                    : " ORDER BY DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, PRODUTO.DESCRICAO_FATURAMENTO ");
        return s;
    }
    // One row per discount of the returned invoices, after the products.
    s.insert(s.end(), {" UNION ALL ",
                       "SELECT " + Lista(c, &ColunaItem::Desconto) + " ",
                       "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO NSD, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ",
                       " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA ",
                       "   AND NSD.TIPO <> 'ES' ",
                       "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE "});
    // The body observations of the returned invoices, 130 characters a row.
    if (o.ObservacoesCorpo)
        for (int inicio : {1, 131, 261}) {
            std::vector<ColunaItem> obs = c;
            for (ColunaItem& k : obs)
                if (k.Observacao == "OBSERVACAO")
                    k.Observacao = "SUBSTR(N.OBSERVACOES_CORPO," + std::to_string(inicio) + ",130) OBSERVACAO";
            s.insert(s.end(), {" UNION ALL ",
                               "SELECT " + Lista(obs, &ColunaItem::Observacao) + " ",
                               "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ",
                               " WHERE N.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA ",
                               "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
                               "   AND N.OBSERVACOES_CORPO IS NOT NULL "});
            if (inicio > 1) s.push_back("   AND LENGTH(N.OBSERVACOES_CORPO) > " + std::to_string(inicio - 1));
        }
    s.push_back(envolve ? "       ) I  ORDER BY DESCRICAO_PRODUTO, ID_DEVOLUCAO_CLIENTE_NOTA" : " ORDER BY 11, 1");
    return s;
}

Registro Execucao::DoCabecalho() const { return Registro{Cabecalho, Numero, T.Pagina, T.Paginas, Auxiliar}; }
Registro Execucao::DoItem() const {
    return Registro{Itens, Numero, T.Pagina, T.Paginas, Auxiliar ? Auxiliar : Cabecalho};
}

double EmpresaDaDevolucaoAtual(rtl::TComponent* Tela, const std::string& Marca) {
    auto* tela = dynamic_cast<TF_Devolucao_Nota_Saida*>(Tela);
    db::TQuery* atual = tela ? tela->Q_Devolucao : nullptr;
    // A screen that shows no return has no current one: no company.
    if (!atual || !atual->Active() || atual->IsEmpty()) return 0;
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {(Marca.empty() ? " SELECT" : " SELECT " + Marca) + " codigo_empresa",
                                                      "  FROM KORVA_MAT.NOTA_SAIDA NS,",
                                                      "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
                                                      " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA",
                                                      "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE "}));
    q->ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(atual->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat());
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("codigo_empresa").AsFloat();
}

void ImprimeVariasLinhas(rdprint::TRDprint& RDprint, int& Linha, int Coluna, const std::string& Texto,
                         const std::function<void()>& Proxima) {
    const std::string t = U_Geral::TrocaCaracteresEspeciais(Texto);
    if (t.find('\r') == std::string::npos) {
        if (!t.empty()) RDprint.Imp(Linha, Coluna, t, vcl::clNone);
        return;
    }
    const std::string sem = U_KORVA::SubstituiTexto(t, "\n", "");
    size_t inicio = 0;
    for (bool primeira = true;; primeira = false) {
        const size_t fim = sem.find('\r', inicio);
        if (!primeira) {
            if (Proxima)
                Proxima();
            else
                ++Linha;
        }
        const std::string peca = sem.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (!peca.empty()) RDprint.Imp(Linha, Coluna, peca, vcl::clNone);
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
}

namespace {

bool Contem(const std::vector<std::string>& valores, const std::string& v) {
    return std::find(valores.begin(), valores.end(), v) != valores.end();
}

std::string Texto(db::TDataSet* d, const char* campo) { return d->FieldByName(campo).AsString(); }

// The rural property of the calling screen: one row, or none.
std::unique_ptr<db::TQuery> ConsultaPropriedade(const Layout& L, rtl::TComponent* Dono, double propriedade) {
    std::unique_ptr<db::TQuery> q(NovaQuery(
        nullptr, {(L.MarcaPropriedade ? Comando(L, "select") : std::string("select")) +
                      " nvl(endereco,'0') endereco, nvl(bairro,'0') bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, "
                      "nvl(uf,'0') uf, nvl(inscricao_produtor,'0') inscricao_produtor  from korva_coop.propriedade_rural",
                  " where id_propriedade_rural  = :propriedade"}));
    q->ParamByName("propriedade").SetAsFloat(propriedade);
    q->Open();
    return q;
}

// The write-back block of a return: printed, with its number, and the
// company's form sequence set to that number unless it is past it already;
// the block commits itself.
void GravaImpressao(Execucao& x) {
    auto update = [&x](int k) { return x.L.UpdatesComMarca >= k ? Comando(x.L, "UPDATE") : std::string("UPDATE"); };
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {x.L.InicioGravacao,
                                                      x.L.RecuoDevolucao + update(1) + " KORVA_VEN.DEVOLUCAO_CLIENTE  ",
                                                      "         SET SITUACAO = 'I', ",
                                                      "             NUMERO_NOTA_ENTRADA = :nota ",
                                                      "   WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE; ",
                                                      " " + update(2) + " KORVA_MAT.NOTA_SAIDA_SEQUENCIA ",
                                                      std::string("    ") + foundation::kGravaSequenciaNota + "     ",
                                                      "  WHERE CODIGO_EMPRESA = :empresa; ",
                                                      " COMMIT;       ",
                                                      " END;          "}));
    q->ParamByName("nota").SetAsFloat(x.Numero);
    q->ParamByName("empresa").SetAsFloat(x.Cabecalho->FieldByName("CODIGO_EMPRESA").AsFloat());
    q->ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(x.Cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat());
    q->ExecSQL();
}

// SITUACAO_DEVOLUCAO "I": the return was printed and carries its number.
bool Impressa(const Execucao& x) { return Texto(x.Cabecalho, "SITUACAO_DEVOLUCAO") == "I"; }

bool GravaDevolucao(const Execucao& x) {
    if (Impressa(x) && !x.L.ReimpressaoGrava) return false;
    return !Contem(x.L.SemGravacao, Texto(x.Cabecalho, x.L.CampoSituacao.c_str()));
}

// The number a printed return was written back with; its inbound invoice's
// when it has none (a layout that writes the situation alone).
double NumeroDaImpressao(Execucao& x) {
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {" " + Comando(x.L, "SELECT") + " NUMERO_NOTA_ENTRADA",
                                                      "  FROM KORVA_VEN.DEVOLUCAO_CLIENTE",
                                                      " WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE "}));
    q->ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(x.Cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat());
    q->Open();
    if (q->IsEmpty() || q->FieldByName("NUMERO_NOTA_ENTRADA").IsNull())
        return x.Cabecalho->FieldByName("NOTA_ENTRADA").AsFloat();
    return q->FieldByName("NUMERO_NOTA_ENTRADA").AsFloat();
}

double Proximo(Execucao& x) {
    // The tag on the number's select, not on the lock's block.
    const double n = x.L.ProximoNumero ? x.L.ProximoNumero(x)
                                       : ImpressaoComum::ProximaNota(
                                             x.Cabecalho->FieldByName("CODIGO_EMPRESA").AsFloat(), x.L.Marca, false);
    x.Sorteado = n;
    return n;
}

// Number and write-back of a return before its page, in a transaction of
// the routine's own when none is open.
void NumeraAntes(Execucao& x) {
    db::TQuery* c = x.Cabecalho;
    if (Impressa(x) || (x.L.NumeroProprio && x.L.NumeroProprio(x))) {
        x.Numero = c->FieldByName("NOTA_ENTRADA").AsFloat();
        return;
    }
    ImpressaoComum::EmTransacao(*db::TDatabase::Find("Data_Base"), [&x] {
        x.Numero = ImpressaoComum::SaltaFinalZerado(Proximo(x));
        if (GravaDevolucao(x)) GravaImpressao(x);
    });
}

void Numera(Execucao& x) {
    db::TQuery* c = x.Cabecalho;
    const double propria = c->FieldByName("NOTA_ENTRADA").AsFloat();
    switch (x.L.Numero) {
        case Numeracao::Formulario: {
            // The paper a printed return already bears keeps its number, however
            // the configuration or its inbound invoice changed since.
            if (Impressa(x)) {
                x.Numero = NumeroDaImpressao(x);
                break;
            }
            const bool sequencia = U_KORVA::FormularioSemControle() && Texto(c, x.L.CampoSituacaoNumero.c_str()) != "I";
            x.Numero = sequencia ? Proximo(x) : propria;
            break;
        }
        case Numeracao::NotaEntrada: x.Numero = propria; break;
        case Numeracao::SequenciaAntes: NumeraAntes(x); break;
    }
}

void ImprimeCabecalho(Execucao& x, bool continuacao) {
    ImpressaoComum::Imprime(x.RDprint, x.L.CabecalhoDoc, x.DoCabecalho(), 0, continuacao);
}

// The end of a full page and the start of the next one.
void Quebra(Execucao& x) {
    // The carried total goes on the line after the page's last row: the
    // counter's next one, or the counter's own where it already moved past
    // the row it printed.
    if (x.L.AvancaAntes) ++x.Linha;
    x.T.ImprimePara(x.RDprint, x.Linha);
    const Registro r = x.DoCabecalho();
    ImpressaoComum::Imprime(x.RDprint, x.L.Continua, r);
    ImpressaoComum::Imprime(x.RDprint, x.L.Rodape, r);
    x.RDprint.Novapagina();
    x.T.NovaPagina();
    ImprimeCabecalho(x, true);
    x.Linha = x.L.LinhaItensContinuacao ? x.L.LinhaItensContinuacao : x.L.LinhaItens;
}

// The rows an item takes on the form.
int LinhasDoItem(const Execucao& x) {
    if (x.L.ContaLinha) return x.L.ContaLinha(x);
    return x.L.ObsItem && !x.Itens->FieldByName("OBSERVACAO").IsNull() ? 2 : 1;
}

// Blanks and control characters off both ends.
std::string Apara(const std::string& t) {
    size_t a = 0, b = t.size();
    while (a < b && static_cast<unsigned char>(t[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(t[b - 1]) <= ' ') --b;
    return t.substr(a, b - a);
}

// The return's observation, joined and trimmed.
std::string ObservacaoCorrida(const Execucao& x) {
    return Apara(U_KORVA::JuntaLinhas(Texto(x.Cabecalho, x.L.Obs.Campo.c_str())));
}

// The counter on the next row's line: the carried total first on a page
// that continues; the row counts on the page and against the form limit.
void AvancaLinha(Execucao& x) {
    ++x.Linha;
    if (x.T.ImprimeDe(x.RDprint, x.Linha)) ++x.Linha;
    ++x.T.LinhasPagina;
}

// Whether the current item, the rows from it on being `restantes`, would
// reach the observation's lines on the page that prints them: the rest fit
// on this page, which is then the last.
bool AlcancaObservacao(const Execucao& x, bool continua, int restantes) {
    const bool de = x.T.Transporta && x.T.Permite();
    const int ultima = x.Linha + (x.L.AvancaAntes ? 1 : 0) + (de ? 1 : 0) + LinhasDoItem(x) - 1;
    if (ultima < x.L.Obs.Linha) return false;
    if (!continua) return true;
    ImpressaoComum::Transporte t = x.T;
    t.ComecouComTotal = t.ComecouComTotal || de;
    t.LinhasPagina += restantes;
    return !t.PaginaCheia(x.L.LinhasQuebra);
}

// How a return's rows are walked: whether its pages continue, the rows
// its running observation takes below the last row, whether the rows stop
// above the observation's lines, whether a running observation follows
// the last row, and the rows counted.
struct Percurso {
    bool continua = false;
    int linhasObs = 0;
    bool observacao = false;
    bool corrida = false;
    int linhas = 0;
};

// The item rows from the query's first, the page counted from T.Pagina.
void PercorreItens(Execucao& x, const Percurso& p) {
    const Layout& L = x.L;
    db::TQuery* q = x.Itens;
    const bool continua = p.continua, observacao = p.observacao;
    const int linhasObs = p.linhasObs;
    const int total = q->RecordCount();
    int restantes = p.linhas;  // the counted rows from the current item on
    int n = 1;
    x.Linha = L.LinhaItens;
    for (q->First(); !q->Eof(); q->Next(), ++n) {
        if (continua && L.TesteAntes) {
            // A full page breaks even when the counted pages have run out, so a
            // long return never prints over the blocks below its item area.
            const bool cheia = x.T.PaginaCheia(L.LinhasQuebra) ||
                               (n == total && L.ObservacaoNaUltima && x.T.PaginaCheia(L.LinhasQuebra - linhasObs));
            if (cheia) Quebra(x);
        }
        if (observacao) {
            if (AlcancaObservacao(x, continua, restantes)) Quebra(x);
            restantes -= LinhasDoItem(x);
        }
        if (L.AvancaAntes) {
            AvancaLinha(x);
        } else {
            if (x.T.ImprimeDe(x.RDprint, x.Linha)) ++x.Linha;
            ++x.T.LinhasPagina;
        }
        ++x.Contagem;
        const Registro r = x.DoItem();
        const bool produto = !L.Itens.Descontos || !q->FieldByName("CODIGO_PRODUTO").IsNull();
        if (L.ImprimeLinha && L.ImprimeLinha(x)) {
        } else if (produto) {
            ImpressaoComum::Imprime(x.RDprint, L.Item, r, x.Linha);
        } else if (L.ColunaObsLinha > 0 && !q->FieldByName("OBSERVACAO").IsNull()) {
            std::function<void()> proxima;
            if (L.PecasContam)
                proxima = [&] {
                    if (continua && x.T.PaginaCheia(L.LinhasQuebra)) Quebra(x);
                    AvancaLinha(x);
                };
            ImprimeVariasLinhas(x.RDprint, x.Linha, L.ColunaObsLinha, q->FieldByName("OBSERVACAO").AsString(), proxima);
        } else {
            ImpressaoComum::Imprime(x.RDprint, L.SemProduto, r, x.Linha);
        }
        if (L.ObsItem && !q->FieldByName("OBSERVACAO").IsNull()) {
            ++x.T.LinhasPagina;
            ++x.Contagem;
            ++x.Linha;
            x.RDprint.Imp(x.Linha, L.ObsItem->Coluna,
                          rtl::Copy(U_KORVA::JuntaLinhas(q->FieldByName("OBSERVACAO").AsString()), 1, L.ObsItem->Largura),
                          vcl::clNone);
        }
        x.T.Total += q->FieldByName("VALOR_TOTAL_PRODUTO").AsFloat();
        if (!L.AvancaAntes) ++x.Linha;
        // A full page with nothing after it to run on keeps its totals
        // boxes: no further page holding only the carried total.
        if (continua && !L.TesteAntes && (n < total || p.corrida) && x.T.PaginaCheia(L.LinhasQuebra)) Quebra(x);
    }
}

// The pages the rows really take (a page after the carried total holds a
// row less, a row may take several): the walk rehearsed into a job of its
// own that is then dropped, so every page's mark bears the true total.
int PaginasDosItens(const Execucao& x, const Percurso& p) {
    rdprint::TRDprint rd(nullptr);
    rd.Abrir();
    Execucao e(x.L, x.Dono, rd);
    e.Cabecalho = x.Cabecalho;
    e.Itens = x.Itens;
    e.Notas = x.Notas;
    e.Auxiliar = x.Auxiliar;
    e.Numero = x.Numero;
    e.Sorteado = x.Sorteado;
    e.Contagem = x.Contagem;
    e.T = x.T;
    e.T.Ensaio = true;
    e.T.Inicia(0);
    PercorreItens(e, p);
    rd.Descarta();
    return e.T.Pagina;
}

void ImprimeItens(Execucao& x) {
    const Layout& L = x.L;
    db::TQuery* q = x.Itens;
    int paginas = 1, linhas = 0;
    if (L.LinhasContagem > 0) {
        for (q->First(); !q->Eof(); q->Next()) linhas += LinhasDoItem(x);
        q->First();
        paginas = int(std::ceil(double(linhas) / L.LinhasContagem));
    }
    Percurso p;
    p.continua = L.QuebraSempre ||
                 (L.LinhasContagem > 0 && (L.MinimoContinua > 0 ? linhas > L.MinimoContinua : paginas > 1));
    if (L.ObservacaoNaUltima)
        p.linhasObs = int(std::ceil(double(rtl::Length(ObservacaoCorrida(x))) / std::max(L.Obs.Largura, 1)));
    // Without an observation its lines are free for rows.
    p.observacao = L.ItensAcimaDaObservacao && !L.Obs.Corrida && !ObservacaoCorrida(x).empty();
    p.corrida = L.Obs.Corrida && !ObservacaoCorrida(x).empty();
    p.linhas = linhas;
    x.T.Inicia(p.continua ? PaginasDosItens(x, p) : 1);
    PercorreItens(x, p);
}

void ImprimeObservacao(Execucao& x) {
    const Observacao& o = x.L.Obs;
    if (o.Corrida) {
        if (o.SoComItens && x.Itens->IsEmpty()) return;
        const std::string t = ObservacaoCorrida(x);
        if (o.LinhaEmBranco) ++x.Linha;
        for (int i = 1; i <= rtl::Length(t); i += o.Largura) {
            ++x.Linha;
            ++x.Contagem;
            ImpressaoComum::Imprime(x.RDprint, {{x.Linha, o.Coluna, o.Estilo, ImpressaoComum::Fixo(rtl::Copy(t, i, o.Largura))}},
                                    {});
        }
        return;
    }
    const std::string t = U_KORVA::JuntaLinhas(Texto(x.Cabecalho, o.Campo.c_str()));
    ImpressaoComum::Tabela partes;
    if (o.Inteira > 0 && rtl::Length(t) <= o.Inteira)
        partes.push_back({o.Linha, o.Coluna, o.Estilo, ImpressaoComum::Fixo(t)});
    else
        for (int i = 0; i < o.Linhas; ++i)
            partes.push_back({o.Linha + i, o.Coluna, o.Estilo, ImpressaoComum::Fixo(rtl::Copy(t, i * o.Largura + 1, o.Largura))});
    ImpressaoComum::Imprime(x.RDprint, partes, {});
}

void ImprimeTributos(Execucao& x) {
    const Tributos& t = *x.L.Tributacao;
    x.RDprint.Imp(t.Linha, t.Coluna, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota", vcl::clNone);
    db::TQuery* q = NovaQuery(x.Dono, {Comando(x.L, "SELECT") + " DISTINCT CODIGO_NATUREZA_OPERACAO, ",
                                       "       BASE_CALCULO, ",
                                       "       ALIQUOTA,   ",
                                       "       IMPOSTO_CREDITADO, ",
                                       "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO ",
                                       "  FROM KORVA_MAT.TRIBUTACAO_ENTRADA ",
                                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ",
                                       "   AND CODIGO_TIPO_IMPOSTO = 1 ",
                                       "   AND CODIGO_TIPO_TRIBUTACAO = 3           "});
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(x.Cabecalho->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
    q->Open();
    x.Linha = t.Linha;
    for (; !q->Eof(); q->Next()) {
        ++x.Linha;
        ImpressaoComum::Imprime(x.RDprint, t.Celulas, Registro{q, x.Numero}, x.Linha);
    }
    q->Close();
}

// The returned invoices, as far as the block holds them.
void ImprimeNotas(Execucao& x) {
    const NotasDevolvidas& n = *x.L.Notas;
    if (!x.Notas)
        x.Notas = NovaQuery(x.Dono, {" " + Comando(x.L, "SELECT") + " NS.NOTA_SAIDA, NS.DATA_EMISSAO",
                                     "  FROM KORVA_MAT.NOTA_SAIDA NS,",
                                     "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
                                     " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA",
                                     "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE "});
    db::TQuery* q = x.Notas;
    q->Close();
    q->ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(x.Cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat());
    q->Open();
    if (q->IsEmpty()) return;
    x.RDprint.Imp(n.Linha, n.Coluna, "ENTRADA DEVOLUCAO REFERENTE A:", vcl::clNone);
    for (int linha = n.Linha + 1; linha <= n.UltimaLinha && !q->Eof(); ++linha, q->Next())
        x.RDprint.Imp(linha, n.Coluna,
                      "NOTA FISCAL Nro. " + q->FieldByName("NOTA_SAIDA").AsString() + " EMITIDA EM: " +
                          ImpressaoComum::TextoCampo(q->FieldByName("DATA_EMISSAO")),
                      vcl::clNone);
}

void ImprimeDevolucao(Execucao& x) {
    const Layout& L = x.L;
    x.T = L.Transporte;
    x.Contagem = 0;
    Numera(x);
    if (L.InicioDaDevolucao) L.InicioDaDevolucao(x);
    ImprimeCabecalho(x, false);

    if (!x.Itens) x.Itens = NovaQuery(x.Dono, SQLItens(L));
    x.Itens->Close();
    x.Itens->ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(x.Cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat());
    if (L.ParametrosItens) L.ParametrosItens(x, *x.Itens);
    x.Itens->Open();
    ImprimeItens(x);
    ImprimeObservacao(x);
    if (L.LimiteLinhas > 0 && x.Contagem > L.LimiteLinhas) {
        vcl::MessageDlg(MensagemLimite, vcl::mtInformation, {vcl::mbOK}, 0);
        rtl::Abort();
    }
    const Registro r = x.DoCabecalho();
    ImpressaoComum::Imprime(x.RDprint, L.Totais, r);
    if (L.Tributacao) ImprimeTributos(x);
    if (L.Notas) ImprimeNotas(x);
    ImpressaoComum::Imprime(x.RDprint, L.Ultima, r);
    if (L.FimDaDevolucao) L.FimDaDevolucao(x);
    ImpressaoComum::Imprime(x.RDprint, L.Rodape, r);
    if (L.Numero != Numeracao::SequenciaAntes && GravaDevolucao(x)) {
        if (L.Grava)
            L.Grava(x);
        else
            GravaImpressao(x);
    }
}

}  // namespace

Tabela LinhaProduto(const ColunasProduto& c) {
    using namespace ImpressaoComum;
    Tabela t;
    auto poe = [&](int coluna, Conteudo conteudo) {
        if (coluna) t.push_back({0, coluna, Padrao, std::move(conteudo)});
    };
    poe(c.Codigo, ValorR("CODIGO_PRODUTO", "#######", c.LarguraCodigo));
    poe(c.Descricao, Campo("DESCRICAO_PRODUTO", 40));
    poe(c.Quantidade, ValorR("QUANTIDADE", "00#.###", c.LarguraQuantidade));
    poe(c.Classificacao, Campo("CLASSIFICACAO_FISCAL", 5));
    poe(c.Situacao, Campo("CODIGO_SITUACAO_TRIBUTARIA"));
    poe(c.Unidade, Campo("CODIGO_UNIDADE_MEDIDA", 3));
    poe(c.Peso, ValorR("PESO", "#,###,###.000", c.LarguraPeso));
    poe(c.Unitario, ValorR("VALOR_UNITARIO", "###,###,##0.00", c.LarguraValor));
    poe(c.Total, ValorR("VALOR_TOTAL_PRODUTO", "###,###,##0.00", c.LarguraValor));
    poe(c.Aliquota, Valor("ALIQUOTA_ICMS", "#0.0"));
    return t;
}

ImpressaoComum::Conteudo QuantidadeFaturada(const std::string& Mascara, int Largura) {
    using namespace ImpressaoComum;
    return Escolhe(Igual("CODIGO_UNIDADE_MEDIDA", "KG"), ValorAD("PESO", Mascara, Largura),
                   ValorAD("QUANTIDADE", Mascara, Largura));
}

Tabela LinhaDesconto(int ColunaDescricao, int ColunaValor, const std::string& Campo) {
    using namespace ImpressaoComum;
    return {{0, ColunaDescricao, Padrao, ImpressaoComum::Campo("DESCRICAO_PRODUTO", 40)},
            {0, ColunaValor, Padrao, Se(Positivo(Campo), ValorR(Campo, "#,0.00;0", 10))}};
}

ImpressaoComum::Conteudo Folha(std::string Prefixo, std::string Sufixo) {
    return [p = std::move(Prefixo), s = std::move(Sufixo)](const Registro& r) {
        return p + ImpressaoComum::Mascara("00", r.Pagina) + " / " + ImpressaoComum::Mascara("00", r.Paginas) + s;
    };
}

ImpressaoComum::Conteudo FolhaUltima(std::string Prefixo) {
    return [p = std::move(Prefixo)](const Registro& r) {
        if (r.Paginas <= 1) return std::string();
        return p + ImpressaoComum::Mascara("00", r.Paginas) + " / " + ImpressaoComum::Mascara("00", r.Paginas);
    };
}

void ContinuaNaArea(Layout& L, int Ultima, int Coluna) {
    const int primeira = L.AvancaAntes ? L.LinhaItens + 1 : L.LinhaItens;
    const int linhas = Ultima - primeira + 1;
    L.LinhasContagem = linhas - 1;
    L.LinhasQuebra = linhas - 1;
    L.MinimoContinua = linhas;
    L.TesteAntes = true;
    L.Transporte.ColunaDe = Coluna;
    L.Transporte.ColunaPara = Coluna;
}

Tabela Fixos(const std::vector<std::tuple<int, int, std::string>>& Textos) {
    Tabela t;
    for (const auto& [linha, coluna, texto] : Textos)
        t.push_back({linha, coluna, ImpressaoComum::Padrao, ImpressaoComum::Fixo(texto)});
    return t;
}

void Imprime(const Layout& L, rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    auto* tela = dynamic_cast<TF_Devolucao_Nota_Saida*>(Tela);
    if (L.Dialogo) {
        // A caller that is not a return screen gets a print dialog of the
        // routine's own.
        std::unique_ptr<vcl::TPrintDialog> proprio;
        vcl::TPrintDialog* dialogo = tela ? tela->PrintDialog1 : nullptr;
        if (!dialogo) dialogo = (proprio = std::make_unique<vcl::TPrintDialog>(nullptr)).get();
        if (!dialogo->Execute()) return;
    }
    ImpressaoComum::GuardaJob guarda(*RDprint);
    Execucao x(L, Tela, *RDprint);
    const double propriedade = tela ? tela->PropriedadeRural : 0;
    std::unique_ptr<db::TQuery> prop;
    auto abreCabecalho = [&] {
        if (L.PropriedadeDaTela) prop = ConsultaPropriedade(L, Tela, propriedade);
        const bool temPropriedade = prop && !prop->IsEmpty();
        x.Cabecalho = NovaQuery(Tela, SQLCabecalho(L, temPropriedade));
        if (temPropriedade) {
            x.Cabecalho->ParamByName("ENDERECO_PROPRIEDADE").SetAsString(prop->FieldByName("endereco").AsString());
            x.Cabecalho->ParamByName("BAIRRO_PROPRIEDADE").SetAsString(prop->FieldByName("bairro").AsString());
            x.Cabecalho->ParamByName("INSCRICAO_PROPRIEDADE").SetAsString(prop->FieldByName("inscricao_produtor").AsString());
            x.Cabecalho->ParamByName("CIDADE_PROPRIEDADE").SetAsString(prop->FieldByName("cidade").AsString());
            x.Cabecalho->ParamByName("CEP_PROPRIEDADE").SetAsString(prop->FieldByName("cep").AsString());
            x.Cabecalho->ParamByName("UF_PROPRIEDADE").SetAsString(prop->FieldByName("uf").AsString());
        }
        x.Cabecalho->Open();
    };
    if (L.CabecalhoAntes) abreCabecalho();
    RDprint->FonteTamanhoPadrao = L.Fonte;
    RDprint->TamanhoQteLPP = L.LPP;
    RDprint->TamanhoQteLinhas = L.Linhas;
    RDprint->TamanhoQteColunas = L.Colunas;
    if (L.Preview) RDprint->OpcoesPreview.Preview = *L.Preview;
    if (L.UsaGerenciadorImpr) RDprint->UsaGerenciadorImpr = *L.UsaGerenciadorImpr;
    RDprint->Abrir();
    // A cancelled set-up dropped the job: the run stops before anything of
    // it is written back, as nothing will print.
    if (L.Setup && !RDprint->Setup()) {
        if (L.SetupAborta) rtl::Abort();
        return;
    }
    if (!L.CabecalhoAntes) abreCabecalho();

    // A return's number may lock the company's sequence: the return ends the
    // transaction that lock opened, also when it is not written back (a
    // cancelled invoice) or leaves early (the form-limit abort).
    db::TDatabase& banco = *db::TDatabase::Find("Data_Base");
    db::TQuery* c = x.Cabecalho;
    for (c->First(); !c->Eof();) {
        ImpressaoComum::TransacaoDoDocumento(banco, [&x] { ImprimeDevolucao(x); });
        // Done: should a later return fail, this one still prints.
        RDprint->MarcaConcluido();
        c->Next();
        if (!c->Eof()) RDprint->Novapagina();
    }
    c->Close();
    RDprint->Fechar();
}

}  // namespace ImpressaoNotaDevolucao
