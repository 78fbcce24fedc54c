-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  ID_INTEGRACAO_APISUL  VARCHAR2(20),
  ID_VIAGEM_TRAFEGUS    NUMBER,
  MARCA_VEICULO         VARCHAR2(30)
);
