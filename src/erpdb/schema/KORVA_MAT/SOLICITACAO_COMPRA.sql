-- Purchase requests behind purchase-order items: type 2 asks for direct
-- application, with the warehouse the goods go to.
CREATE TABLE KORVA_MAT.SOLICITACAO_COMPRA (
  ID_SOLICITACAO_COMPRA  NUMBER NOT NULL PRIMARY KEY,
  ID_ITEM_COMPRA         NUMBER,
  CODIGO_MATERIAL        VARCHAR2(20),
  TIPO                   NUMBER,
  CODIGO_ALMOXARIFADO    NUMBER
);
