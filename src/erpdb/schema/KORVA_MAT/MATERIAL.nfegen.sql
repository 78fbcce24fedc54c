-- A material's fiscal classification (its NCM).
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  ID_CLASSIFICACAO_FISCAL  NUMBER
);
