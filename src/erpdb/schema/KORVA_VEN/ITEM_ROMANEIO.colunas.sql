-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.ITEM_ROMANEIO ADD (
  SEQUENCIAL_PEDIDO  NUMBER,
  TIPO_ITEM          VARCHAR2(2)
);
