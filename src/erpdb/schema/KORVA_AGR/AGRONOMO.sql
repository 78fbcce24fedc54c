-- The agronomists who sign the prescriptions of agricultural supplies.
CREATE TABLE KORVA_AGR.AGRONOMO (
  ID_AGRONOMO  NUMBER NOT NULL PRIMARY KEY,
  NOME         VARCHAR2(100),
  CPF          VARCHAR2(20),
  ENDERECO     VARCHAR2(200),
  CREA         VARCHAR2(30),
  VISTO        VARCHAR2(30)
);
