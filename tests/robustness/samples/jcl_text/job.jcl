//DEMOJOB  JOB (ACCT),'SAMPLE RUN',CLASS=A,MSGCLASS=X,NOTIFY=&SYSUID
//*------------------------------------------------------------
//STEP1    EXEC PGM=IEBGENER,COND=(4,LT),                               X
//             PARM='A B''C
//             D'
//SYSIN    DD  *,DLM=$$
//NOT A STATEMENT
$$ END
//DATA     DD  DATA
/*
//I1 IF (RC = 0 |
//   ABEND) THEN
//G JOBGROUP
//A AFTER NAME=X,
//  WHEN=(RC<4)
/*JOBPARM L=5 C
/*MESSAGE HELLO OPERATOR
/*ROUTE PRINT RMT1
/*OUTPUT A COPIES=2,FORMS=X
/* 
