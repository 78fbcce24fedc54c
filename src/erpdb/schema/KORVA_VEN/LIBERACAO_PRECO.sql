-- Sale prices released below the table price, per customer, agent, table
-- and product, in force from DATA_VENCIMENTO (to DATA_VENCIMENTO_FINAL,
-- below); SEQUENCIAL_ITEM_PEDIDO ties a release to one order item.
CREATE TABLE KORVA_VEN.LIBERACAO_PRECO (
  ID_LIBERACAO_PRECO             NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA                 NUMBER,
  CODIGO_CLIENTE                 NUMBER,
  CODIGO_REPRESENTANTE           NUMBER,
  SEQUENCIAL_TABELA_PRECO        NUMBER,
  SEQUENCIAL_PRODUTO             NUMBER,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER,
  SEQUENCIAL_ITEM_PEDIDO         NUMBER,
  PRECO_LIBERADO                 NUMBER(15,4),
  DATA_VENCIMENTO                DATE,
  PESO_MINIMO_LIBERACAO          NUMBER(15,3)
);
