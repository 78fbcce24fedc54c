-- The carrier's trips go to the trip-monitoring provider.
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD (
  UTILIZA_SISTEMA_MONITORAMENTO  NUMBER(1)
);
