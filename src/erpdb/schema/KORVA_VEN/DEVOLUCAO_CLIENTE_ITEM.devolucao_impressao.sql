-- A returned item as the return's print reads it: the returned invoice it
-- belongs to, its own unit, the stock room and the product accounts of its
-- entry and of its cancellation.
ALTER TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM ADD (
  CODIGO_UNIDADE_MEDIDA           VARCHAR2(3),
  CODIGO_ALMOXARIFADO             NUMBER,
  SEQUENCIAL_CONTA_CORRENTE       NUMBER,
  SEQUENCIAL_CONTA_CORRENTE_CANC  NUMBER
);
