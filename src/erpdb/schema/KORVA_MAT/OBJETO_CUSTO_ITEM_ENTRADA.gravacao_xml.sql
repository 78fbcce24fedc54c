-- The freight trip a distribution line of an XML posting is charged to.
ALTER TABLE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ADD (
  ID_VIAGEM  NUMBER
);
