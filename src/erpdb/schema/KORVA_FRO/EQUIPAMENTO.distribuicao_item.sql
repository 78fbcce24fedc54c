-- The asset a fleet vehicle is registered as.
ALTER TABLE KORVA_FRO.EQUIPAMENTO ADD (
  ID_BEM  NUMBER
);
