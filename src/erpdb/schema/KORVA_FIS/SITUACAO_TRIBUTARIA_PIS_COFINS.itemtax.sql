-- 1: PIS/COFINS of this situation enter the average cost (credit boxes).
ALTER TABLE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS ADD (
  INCIDE_CUSTO_MEDIO  NUMBER(1)
);
