-- The financial distribution of an inbound item (by invoice, material and
-- warehouse): account, cost object, fixed asset, fuel quantity and odometer.
CREATE TABLE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (
  ID_OBJETO_CUSTO_ITEM_ENTRADA  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER NOT NULL,
  CODIGO_MATERIAL               NUMBER,
  CODIGO_ALMOXARIFADO           NUMBER,
  CODIGO_EMPENHO                NUMBER,
  CODIGO_OBJETO_CUSTO           NUMBER,
  VALOR                         NUMBER(15,2),
  ID_BEM                        NUMBER,
  QUANTIDADE_COMBUSTIVEL        NUMBER(15,3),
  KM_ATUAL                      NUMBER
);
