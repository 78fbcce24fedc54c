-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  ID_INTEGRACAO_RAVEX  VARCHAR2(40)
);
