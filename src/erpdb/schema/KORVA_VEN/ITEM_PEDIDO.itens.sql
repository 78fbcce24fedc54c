-- What an order item carries besides its quantity and price: the reference
-- prices of its table, its discounts and costs, the billing criterion (the
-- product, unit, quantity and price the invoice shows), the customer's own
-- item and product codes, and how it is loaded.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  VALOR_UNITARIO_TABELA           NUMBER(15,4),
  VALOR_UNITARIO_MINIMO           NUMBER(15,4),
  PESO_MINIMO_NEGOCIADO           NUMBER(15,4),
  ACRESCIMO_FINANCEIRO            NUMBER(15,4),
  DESCONTO                        NUMBER(15,4),
  PRECO_CUSTO                     NUMBER(15,4),
  PESO_MINIMO_EXPEDICAO           NUMBER(15,3),
  PERMITE_CARREGAR_PRODUCAO_DIA   NUMBER(1),
  PESO_BRUTO                      NUMBER(15,4),
  SEQUENCIAL_PRODUTO_FATURAMENTO  NUMBER,
  UNIDADE_MEDIDA_FATURAMENTO      VARCHAR2(6),
  QUANTIDADE_FATURAMENTO          NUMBER(15,4),
  VALOR_UNITARIO_FATURAMENTO      NUMBER(15,4),
  DESATIVAR_CONTRATO              NUMBER(1),
  ID_ORDEM_VENDA                  NUMBER,
  ID_DESTINO_ABATE                NUMBER,
  ID_CONTRATO                     NUMBER,
  ID_TABELA_PCP                   NUMBER,
  CODIGO_ITEM_PEDIDO_CLIENTE      NUMBER,
  CODIGO_PRODUTO_CLIENTE          VARCHAR2(60),
  QUANTIDADE_AUXILIAR             NUMBER(15,3),
  OBSERVACAO                      VARCHAR2(500),
  PRODUTO_ENCOMENDA               NUMBER(1),
  DATA_VALIDADE                   DATE,
  TRAVA_QTDE_ITEM_REFATURADO      NUMBER(1)
);
