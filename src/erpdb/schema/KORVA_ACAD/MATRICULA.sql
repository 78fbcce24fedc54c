-- Enrolments of people in a grade; an academic payable title's DOCUMENTO
-- holds the enrolment's id.
CREATE TABLE KORVA_ACAD.MATRICULA (
  ID_MATRICULA           NUMBER NOT NULL PRIMARY KEY,
  ANO                    NUMBER(4),
  ID_PESSOA_MATRICULADA  NUMBER,
  ID_SERIE               NUMBER,
  SITUACAO               VARCHAR2(1)
);
