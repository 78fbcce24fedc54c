-- Blocks and releases of a material for sale; the latest event decides
-- (TIPO "B" blocked, "D" released).
CREATE TABLE KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL (
  CODIGO_MATERIAL  VARCHAR2(20) NOT NULL,
  DATA             DATE NOT NULL,
  TIPO             VARCHAR2(1),
  USUARIO          VARCHAR2(30),
  MOTIVO           VARCHAR2(255)
);
