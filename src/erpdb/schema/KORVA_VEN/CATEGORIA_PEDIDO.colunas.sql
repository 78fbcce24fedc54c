-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  REMESSA_ARMAZENAGEM  NUMBER(1),
  REGISTRO_70          NUMBER(1)
);
