-- A vehicle's wheel set and body codes, registration, volume and purchase date.
ALTER TABLE KORVA_FRO.EQUIPAMENTO ADD (
  TIPO_RODADO     VARCHAR2(2),
  TIPO_CARROCERIA VARCHAR2(2),
  RENAVAM         VARCHAR2(20),
  CAPACIDADE_M3   NUMBER(15,3),
  DATA_AQUISICAO  DATE
);
