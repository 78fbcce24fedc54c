-- The plate and driver of a carrier's trip, which its freight bills follow.
ALTER TABLE KORVA_VEN.VIAGEM_TRANSPORTADORA ADD (
  PLACA             VARCHAR2(10),
  CODIGO_MOTORISTA  NUMBER
);
