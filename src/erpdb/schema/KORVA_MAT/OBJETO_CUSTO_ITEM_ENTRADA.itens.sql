-- Maintenance-order quantity of a distribution line.
ALTER TABLE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ADD (
  QUANTIDADE_OS_MANUTENCAO  NUMBER
);
