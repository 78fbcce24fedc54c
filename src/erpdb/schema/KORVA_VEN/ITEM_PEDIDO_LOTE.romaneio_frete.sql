-- A weighed box as the weighing station reports it.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO_LOTE ADD (
  NUMERO_CAIXA       VARCHAR2(20),
  ID_LOTE            VARCHAR2(40),
  PESO_EMBALAGEM     NUMBER(15,3),
  DATA_PRODUCAO      DATE,
  DATA_MOVIMENTACAO  DATE
);

-- Where a box is, by its number (a reception file's bar code among them).
CREATE INDEX KORVA_VEN.IX_ITEM_PEDIDO_LOTE_CAIXA ON KORVA_VEN.ITEM_PEDIDO_LOTE (NUMERO_CAIXA);
