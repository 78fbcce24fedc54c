-- The rate differential of a note's tax line (the DIFAL lines carry it).
ALTER TABLE KORVA_MAT.TRIBUTACAO_ENTRADA ADD (
  DIFERENCIAL_ALIQUOTA  NUMBER
);
