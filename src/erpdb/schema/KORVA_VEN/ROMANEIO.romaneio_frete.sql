-- The trip's kilometres as the route planner gave them.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  KM_TOTAL_VIAGEM_ROTEIRIZACAO  NUMBER(15,2)
);
