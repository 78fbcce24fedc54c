-- A material made of others only on paper.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  COMPOSICAO_VIRTUAL  NUMBER(1)
);
