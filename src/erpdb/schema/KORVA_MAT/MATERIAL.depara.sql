-- The material's situation: 'D' (released) materials are the ones an
-- inbound item may take.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  SITUACAO  VARCHAR2(1) DEFAULT 'D'
);
