-- The brand of a vehicle, which its freight bills copy.
ALTER TABLE KORVA_FRO.EQUIPAMENTO ADD (
  CODIGO_MARCA  NUMBER
);
